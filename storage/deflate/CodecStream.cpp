/*
 * Wraps the writer and the reader behind one handle with plain functions and integer results. A
 * handle holds either a writer or a reader, and each call checks that it got the right kind.
 * Opening hands ownership to the caller, and the matching close call frees it; a close that
 * answers -1 for the wrong kind frees nothing.
 */
#include "storage/deflate/CodecStream.h"

#include <memory>
#include <new>

#include "storage/deflate/CodecReader.h"
#include "storage/deflate/CodecWriter.h"

// One open writer or reader; the handle the sink and source callbacks are given.
struct CodecStream {
    std::unique_ptr<CodecWriter> writer;
    std::unique_ptr<CodecReader> reader;
};

CodecStream* CodecOpenWriter(CodecSink sink, void* context, int windowType)
{
    CodecWindow window;
    // Window type 2 would need positions above 65535 in the 16-bit hash links and
    // distances beyond DEFLATE's 32768, so no writer is made for it.
    if (!CodecWindowOfType(windowType, &window) || window.size > 32768)
        return nullptr;
    try {
        auto codec = std::make_unique<CodecStream>();
        // The handle exists before its writer because the writer keeps the pointer to pass to the
        // sink. If construction throws, the unique_ptr frees the handle.
        codec->writer = std::make_unique<CodecWriter>(codec.get(), sink, context, window);
        return codec.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int32_t CodecWrite(CodecStream* codec, const void* bytes, int32_t count)
{
    if (codec == nullptr || codec->writer == nullptr || count < 0 || (bytes == nullptr && count > 0))
        return -1;
    codec->writer->Write(static_cast<const uint8_t*>(bytes), static_cast<size_t>(count));
    return count;
}

int32_t CodecCloseWriter(CodecStream* codec)
{
    if (codec == nullptr || codec->writer == nullptr)
        return -1;
    // Finish still calls the sink with this handle, so the delete must follow it.
    codec->writer->Finish();
    delete codec;
    return 0;
}

CodecStream* CodecOpenReader(CodecSource source, void* context, int windowType)
{
    CodecWindow window;
    if (!CodecWindowOfType(windowType, &window))
        return nullptr;
    try {
        auto codec = std::make_unique<CodecStream>();
        codec->reader = std::make_unique<CodecReader>(codec.get(), source, context, window);
        return codec.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int32_t CodecRead(CodecStream* codec, void* buffer, int32_t count)
{
    if (codec == nullptr || codec->reader == nullptr || count < 0 || (buffer == nullptr && count > 0))
        return -1;
    return codec->reader->Read(static_cast<uint8_t*>(buffer), count);
}

int32_t CodecCloseReader(CodecStream* codec)
{
    if (codec == nullptr || codec->reader == nullptr)
        return -1;
    // Closing may fetch trailer bytes from the source through this handle, and the result must
    // outlive the reader.
    const int32_t result = codec->reader->Close();
    delete codec;
    return result;
}
