/*
 * Converts between document bytes and Qt strings, using code page 936 when asked for and UTF-8
 * otherwise.
 */
#include "editor/text_codec.h"

#include "editor/code_page_936.h"

namespace editor {

QString DecodeText(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::CodePage936)
        return DecodeCodePage936(bytes);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string EncodeText(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::CodePage936)
        return EncodeCodePage936(text);
    return text.toUtf8().toStdString();
}

TextEncoding DetectedEncoding(std::string_view bytes)
{
    EncodingDetector detector;
    detector.Feed(bytes);
    return detector.Result();
}

std::string Transcode(std::string_view bytes, TextEncoding target)
{
    const TextEncoding source = DetectedEncoding(bytes);
    // With equal encodings the bytes are returned unchanged; a round trip through QString could
    // replace those that do not decode.
    return source == target ? std::string(bytes) : EncodeText(DecodeText(bytes, source), target);
}

} // namespace editor
