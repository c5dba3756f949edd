/*
 * Keeps the rich text and a list of items that mirrors the images embedded in it. Opening decodes
 * the bytes, lets Qt judge whether they are HTML, and rebuilds the list from the resulting text.
 * Saving writes only the HTML, since the items can be derived from it again.
 */
#include "dormant/crich_doc.h"

#include "dormant/document_file.h"
#include "editor/text_codec.h"

#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>

#include <optional>

namespace dormant {

bool CCrichDoc::OnNewDocument()
{
    changed_ = 0;
    text_.clear();
    items_.clear();
    return true;
}

bool CCrichDoc::OnOpenDocument(const std::filesystem::path& path)
{
    // Cleared before the read, so a failed open also resets the flag although text and items stay.
    changed_ = 0;
    const std::optional<std::string> bytes = ReadDocumentFile(path);
    if (!bytes)
        return false;
    const QString text = editor::DecodeText(*bytes, editor::DetectedEncoding(*bytes));
    if (Qt::mightBeRichText(text))
        text_.setHtml(text);
    else
        text_.setPlainText(text);
    CreateClientItems();
    return true;
}

bool CCrichDoc::OnSaveDocument(const std::filesystem::path& path)
{
    return WriteDocumentFile(path, text_.toHtml().toStdString());
}

void CCrichDoc::CreateClientItems()
{
    items_.clear();
    for (QTextBlock block = text_.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            const QTextImageFormat image = part.charFormat().toImageFormat();
            // Ordinary text has a character format that is no valid image format.
            if (!image.isValid())
                continue;
            // One object character per embedded object, even where several share a format.
            for (int at = 0; at < part.length(); ++at)
                items_.push_back(std::make_unique<CCrichCntrItem>(*this, part.position() + at, image.name()));
        }
    }
}

} // namespace dormant
