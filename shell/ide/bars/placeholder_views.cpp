/*
 * Builds a named, otherwise empty widget that fills its own base-colour background.
 */
#include "ide/bars/placeholder_views.h"

namespace shell {

PlaceholderView::PlaceholderView(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

} // namespace shell
