<map version="1.0.1">
<node TEXT="Pictures">
<node>
<richcontent TYPE="NODE"><html><head/><body>
<p>two pictures</p>
<img src="missing.png"/>
<img src="pics֞%20pic.png" width="132"/>
</body></html></richcontent>
</node>
<node>
<richcontent TYPE="NODE"><html><head/><body><p>not a picture</p><img src="notes.txt" width="10" height="10"/></body></html></richcontent>
</node>
<node TEXT="unknown icons">
<icon BUILTIN="no-ser-unknown"/>
</node>
</node>
</map>
