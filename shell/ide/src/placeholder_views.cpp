#include "placeholder_views.h"

#include <QFontDatabase>

namespace shell {

PlaceholderView::PlaceholderView(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

OutputPane::OutputPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

} // namespace shell
