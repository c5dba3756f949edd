#include "editor/clipboard_text.h"

#include "editor/code_page_936.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace editor {

namespace {

const QString kTextFormat = QStringLiteral("text/plain");

std::string WithCrLf(std::string text)
{
    std::string converted;
    converted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            converted += '\r';
        converted += text[i];
    }
    return converted;
}

} // namespace

QMimeData* TextMimeData(std::string_view text)
{
    auto* data = new QMimeData;
    data->setText(DecodeCodePage936(text));
    return data;
}

std::optional<std::string> TextFromMimeData(const QMimeData& data)
{
    if (!data.hasFormat(kTextFormat))
        return std::nullopt;
    return WithCrLf(EncodeCodePage936(data.text()));
}

void CopyTextToClipboard(std::string_view text)
{
    QGuiApplication::clipboard()->setMimeData(TextMimeData(text));
}

bool PasteTextFromClipboard(std::string& text)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::optional<std::string> pasted = data ? TextFromMimeData(*data) : std::nullopt;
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
