// What the record and XML blocks of a document run carry besides their stored form: the
// document file being written or read (the main context) and the sheet whose content is
// current, which every serialiser reaches through its block.
#pragma once

class IPlvSheetMap;
class IPlvNativeFile;

class CPlvDocumentCtx {
public:
    // Null outside a document run (the clipboard, undo snapshots, copies in the process).
    IPlvNativeFile* _GetMainCtx() const { return m_mainCtx; }
    void _SetMainCtx(IPlvNativeFile* file) { m_mainCtx = file; }
    IPlvSheetMap* _GetCurrentSheet() const { return m_currentSheet; }
    void _SetCurrentSheet(IPlvSheetMap* sheet) { m_currentSheet = sheet; }

private:
    IPlvNativeFile* m_mainCtx = nullptr;
    IPlvSheetMap* m_currentSheet = nullptr;
};
