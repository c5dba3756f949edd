// CCrichDoc, the rich-text document of a CCrichView, and CCrichCntrItem, an
// object embedded in its text. The text is Qt's rich text, stored as the
// HTML that Qt reads and writes; each embedded image is a container item,
// saved with the text and made again when it is read. Nothing in the
// program creates them.
#pragma once

#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace dormant {

class CCrichDoc;

class CCrichCntrItem {
public:
    CCrichCntrItem(CCrichDoc& document, int position, QString name)
        : document_(document), position_(position), name_(std::move(name))
    {
    }
    CCrichDoc& Document() const { return document_; }
    // The character of the text that stands for the object.
    int Position() const { return position_; }
    // The image the object shows.
    const QString& Name() const { return name_; }

private:
    CCrichDoc& document_;
    int position_;
    QString name_;
};

class CCrichDoc {
public:
    // Both clear the changed flag first. New empties the text; open reads
    // the file (HTML, or plain text when it looks like none; UTF-8 or code
    // page 936 as a source is) and makes an item for each embedded object.
    // An open that fails says "Failed to open file (%s)." and leaves the
    // text as it was.
    bool OnNewDocument();
    bool OnOpenDocument(const std::filesystem::path& path);
    // The text as HTML (UTF-8); false, with the old file kept, when the
    // write failed (the reason is said).
    bool OnSaveDocument(const std::filesystem::path& path);

    QTextDocument& Text() { return text_; }
    const std::vector<std::unique_ptr<CCrichCntrItem>>& Items() const { return items_; }
    std::uint32_t Changed() const { return changed_; }
    void SetChanged(std::uint32_t changed) { changed_ = changed; }

private:
    // The items of the objects embedded in the text, in text order.
    void CreateClientItems();

    QTextDocument text_;
    std::vector<std::unique_ptr<CCrichCntrItem>> items_;
    std::uint32_t changed_ = 0;
};

} // namespace dormant
