/*
 * Converts between code page 936 bytes and QString with Qt's GBK codec. Each thread keeps its own
 * converters, and since they are stateless, no half character carries over from one call to the
 * next.
 */
#include "editor/code_page_936.h"

#include "editor/text_encoding.h"
#include "platform/double_byte.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace editor {

QString DecodeCodePage936(std::string_view bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    // The decoder drops a lead byte that ends the text; it shows as a replacement.
    const int size = static_cast<int>(bytes.size());
    // Stepping by whole characters keeps a pair's second byte from passing for a lead byte. For 41
    // B0 the walk meets B0 at index 1, so one byte is decoded and U+FFFD follows "A".
    int end = size;
    for (int at = 0; at < size; at += CharLengthAt(bytes, at, TextEncoding::CodePage936))
        if (at == size - 1 && platform::IsDoubleByteLead(static_cast<unsigned char>(bytes[static_cast<size_t>(at)])))
            end = at;
    QString text = decoder.decode(QByteArrayView(bytes.data(), end));
    if (end < size)
        text += QChar::ReplacementCharacter;
    return text;
}

std::string EncodeCodePage936(const QString& text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace editor
