/*
 * Turns document bytes into mime data and back, and puts that on the clipboard. Copying runs
 * through TextMimeData and pasting through TextFromMimeData, so a drag that uses the same two
 * functions converts text exactly as the clipboard does.
 */
#include "editor/clipboard_text.h"

#include "editor/text_codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace editor {

namespace {

const QString kTextFormat = QStringLiteral("text/plain");

// Other Linux programs end lines with LF alone.
QString WithLf(QString text)
{
    // Pairs go first: were lone CRs replaced before them, "a\r\nb" would end up as "a\n\nb", with
    // an empty line added.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QMimeData* TextMimeData(std::string_view text, TextEncoding encoding)
{
    auto* data = new QMimeData;
    data->setText(WithLf(DecodeText(text, encoding)));
    return data;
}

std::optional<std::string> TextFromMimeData(const QMimeData& data, TextEncoding encoding)
{
    if (!data.hasFormat(kTextFormat))
        return std::nullopt;
    return EncodeText(data.text(), encoding);
}

void CopyTextToClipboard(std::string_view text, TextEncoding encoding)
{
    // The clipboard takes ownership of the mime data, so nothing is deleted here.
    QGuiApplication::clipboard()->setMimeData(TextMimeData(text, encoding));
}

bool PasteTextFromClipboard(std::string& text, TextEncoding encoding)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::optional<std::string> pasted = data ? TextFromMimeData(*data, encoding) : std::nullopt;
    if (!pasted)
        return false;
    text = std::move(*pasted);
    return true;
}

bool IsClipboardTextAvailable()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kTextFormat);
}

} // namespace editor
