// The Alt keys that two controls of one dialog claim: such a key only moves
// the focus between them. The GUI test main checks every dialog a test shows.
#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// One line per key that more than one shown control claims: the key and
// the controls' texts.
QStringList MnemonicClashes(const QWidget& dialog);

// From now on a dialog that shows with a clash fails the running test.
void CheckMnemonicsOfShownDialogs();

} // namespace testsupport
