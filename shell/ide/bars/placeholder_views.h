// The view that stands in a bar's tab until the pane that belongs there
// replaces it in place.
#pragma once

#include <QWidget>

namespace shell {

class PlaceholderView : public QWidget {
public:
    explicit PlaceholderView(const QString& name, QWidget* parent = nullptr);
};

} // namespace shell
