// Entry of the GUI test executables: widgets need a QApplication, and tests
// run without a display on the offscreen platform. Every dialog a test shows
// has its Alt keys checked.
#include "testsupport/mnemonic_clashes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A test's last window closing must not end the event loops of the next.
    QApplication::setQuitOnLastWindowClosed(false);
    testsupport::CheckMnemonicsOfShownDialogs();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
