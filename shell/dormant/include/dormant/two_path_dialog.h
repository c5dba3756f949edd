// The two-path dialog ("2 Browser", dialog 265): two file paths, each with
// a Browse button. Nothing in the program opens it.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace dormant {

class TwoPathDialog : public QDialog {
public:
    TwoPathDialog(const QString& caption, const QString& firstLabel, const QString& secondLabel,
                  const std::string& firstFilter, const std::string& secondFilter, QWidget* parent = nullptr);

    QLineEdit* FirstPath() const { return paths_[0]; }
    QLineEdit* SecondPath() const { return paths_[1]; }

private:
    void Browse(int field);

    QLineEdit* paths_[2];
    std::string filters_[2];
};

// 1 when accepted with both paths filled (they are copied back), 0 on
// Cancel. Accepted with a path empty, the dialog is shown again.
int RunTwoPathDialog(const QString& caption, const QString& firstLabel, const QString& secondLabel,
                     std::string& firstPath, std::string& secondPath, const std::string& firstFilter,
                     const std::string& secondFilter);

} // namespace dormant
