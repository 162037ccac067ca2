// Streaming DEFLATE codec of the buffered streams: raw DEFLATE blocks (RFC 1951) with no
// header, closed by the CRC-32 and the length of the uncompressed data (4 bytes each,
// little-endian). Memory is fixed when a writer or reader opens; bytes leave a writer
// through its sink and enter a reader from its source in chunks of up to 4096 bytes.
#pragma once

#include <cstdint>

struct CodecStream;

// Takes compressed bytes from a writer; answers the count it took, 0 or -1.
using CodecSink = int32_t (*)(CodecStream* codec, void* context, const uint8_t* bytes, int32_t count);
// Delivers compressed bytes to a reader; answers the count delivered, 0 at its end, or -1.
using CodecSource = int32_t (*)(CodecStream* codec, void* context, uint8_t* buffer, int32_t room);

// Window types: 0 (4096 bytes, the buffered streams' choice), 1 (8192), 2 (65536, reading
// only: its positions and distances do not fit the writer's 16-bit links).
inline constexpr int kCodecWindowDefault = 0;

// A writer, or null when the window type is unknown or memory runs out.
CodecStream* CodecOpenWriter(CodecSink sink, void* context, int windowType);
// Takes all count bytes and answers count; -1 for a null codec or a negative count.
// A sink failure is not reported here: the data then reads back as corrupt.
int32_t CodecWrite(CodecStream* codec, const void* bytes, int32_t count);
// Codes what is left, writes the last block and the trailer, hands the rest to the sink
// and frees the codec. Answers 0, or -1 for a null codec or one that is not a writer.
int32_t CodecCloseWriter(CodecStream* codec);

// A reader, or null when the window type is unknown or memory runs out.
CodecStream* CodecOpenReader(CodecSource source, void* context, int windowType);
// Delivers 1 to count bytes; 0 once the compressed data has ended; -1 on corrupt data,
// a null codec or a negative count. A read that met the end or an error after
// delivering bytes answers those bytes; the next read answers 0 or -1.
int32_t CodecRead(CodecStream* codec, void* buffer, int32_t count);
// Checks the trailer and frees the codec. Answers the number of bytes fetched from the
// source beyond the trailer (at least 0); 0 when the reader stopped inside a
// Huffman-coded block (nothing is verified); -1 when the trailer does not match the
// bytes handed out, the data was corrupt, or the codec is null or not a reader.
int32_t CodecCloseReader(CodecStream* codec);
