// What the three conversion dialogs share: a path field that OK requires, a
// Browse button that fills it from an open-file dialog, and OK (the default
// button) and Cancel ending with 1 and 2. Every control carries its id as
// its objectName.
#pragma once

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace vawen {

class ConversionDialog : public QDialog {
public:
    // Escape and the window's close button end with Cancel (2).
    void reject() override;

protected:
    // Without a parent: the dialogs stand on their own. `pathId` is the id
    // of the required path field.
    ConversionDialog(const QString& caption, const QString& fileFilter, int pathId);

    QLineEdit* PathEdit() const { return pathEdit_; }
    QPushButton* BrowseButton() const { return browse_; }
    // The subclass's controls, laid out above the OK and Cancel row.
    QGridLayout& Body() const { return *body_; }

    void showEvent(QShowEvent* event) override;

    // Takes a path chosen through Browse; the field by default.
    virtual void OnBrowsed(const QString& path);

    static QLineEdit* MakeEdit(int id);

private:
    void OnOk();
    void OnBrowse();

    QString fileFilter_;
    QLineEdit* pathEdit_;
    QPushButton* browse_;
    QGridLayout* body_;
};

} // namespace vawen
