/*
 * Lays out the whole box in the constructor: icon at the left, a column of labels beside it and an
 * Ok button below, in a window that cannot be resized.
 */
#include "ide/app/about_dialog.h"

#include "ide/frame/app_icon.h"

#include "paths/app_message.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {
namespace {

// The maker's contact lines and the link: product settings.
constexpr const char* kContactLines[] = {
    "Varlo Technology",
    "Address: see the documentation that came with the product",
    "Tel: see the documentation that came with the product",
    "Mail: support@varlo.example",
};
constexpr const char* kContactLink = "mailto:support@varlo.example";

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    // The labels start without a parent; the dialog adopts them when the layouts that hold them
    // join its own layout below, and deletes them with itself.
    auto* icon = new QLabel;
    icon->setPixmap(AppIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QVBoxLayout;
    auto* title = new QLabel(QString::fromStdString(ApplicationTitle()));
    // A copy of the label's own font, so that just the weight changes.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    text->addWidget(title);
    for (const char* line : kContactLines)
        text->addWidget(new QLabel(QString::fromUtf8(line)));
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">Write to Varlo</a>").arg(QString::fromUtf8(kContactLink)));
    // Without this a click would just emit linkActivated, to which nothing is connected.
    link->setOpenExternalLinks(true);
    text->addWidget(link);

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // The hint is right only now that the layout holds all its parts.
    setFixedSize(sizeHint());
}

} // namespace shell
