// CSystemRegisterBar: the system register bar's window. Its fields are value
// edits with the control ids 1..256, its titles group boxes 256 + n; it
// paints the row names itself. A field commits when it loses the focus.
#pragma once

#include "system_register_bar/system_register_bar.h"

#include <QWidget>

#include <vector>

class QGroupBox;

namespace views {

class CRegisterValueEdit;

class CSystemRegisterBar : public QWidget {
public:
    CSystemRegisterBar(debugger::RegisterBarHooks& hooks, RegisterBarDebugger debugger, QWidget* parent = nullptr);

    // Makes the fields and titles of `description` and shows their values.
    void Build(std::string_view description = kSystemRegisterDescription);
    const SystemRegisterBar& Core() const { return core_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RegisterBarMetrics Metrics() const;
    void Show(const std::vector<int>& fields);

    SystemRegisterBar core_;
    std::vector<CRegisterValueEdit*> fields_;
    std::vector<QGroupBox*> titles_;
};

} // namespace views
