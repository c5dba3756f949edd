// The production-test button of the Standard toolbar and the plug-in it
// loads from the program folder's ProdTestMode folder.
#include "build_paths.h"
#include "ide_fixture.h"

#include "commands/menu_command_ids.h"

#include <QTest>
#include <QToolBar>

namespace shell::testing {
namespace {

class ProductionTestTest : public IdeTest {
protected:
    // The library is copied under one fixed name whatever its own file name is, so a substitute
    // plug-in is found in the same place. A second install replaces the first.
    void InstallPlugin(const fs::path& library)
    {
        fs::create_directories(programFolder / "ProdTestMode");
        fs::copy_file(library, programFolder / "ProdTestMode" / "ProdTestMode.so",
                      fs::copy_options::overwrite_existing);
    }
    // Clicks the toolbar button, which must be enabled after the idle pass.
    void ClickButton()
    {
        // The enabled state is refreshed here because it depends on what the test has opened since
        // the last pass. A failed assertion in this helper returns only from the helper, and the
        // calling test goes on.
        Frame().Registry().UpdateAll();
        QAction* action = Action(ID_PRODUCTION_TEST);
        ASSERT_TRUE(action->isEnabled());
        // A toolbar without the action gives a null widget and is passed over; the first one that
        // has it gets the click and ends the search.
        for (QToolBar* bar : Frame().findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action))
                return QTest::mouseClick(button, Qt::LeftButton);
        FAIL() << "no toolbar button";
    }
    static bool PluginLoaded()
    {
        // The process's memory map names each mapped library file, so the name is found only while
        // the plug-in is loaded. This relies on Linux's /proc.
        return ReadText("/proc/self/maps").find("ProdTestMode.so") != std::string::npos;
    }
};

TEST_F(ProductionTestTest, TheButtonHandsTheLuSourceToThePlugin)
{
    Start();
    Frame().Registry().UpdateAll();
    EXPECT_FALSE(Action(ID_PRODUCTION_TEST)->isEnabled());

    InstallPlugin(fs::path(AMBREL_PROGRAM_DIR) / "ProdTestMode" / "ProdTestMode.so");
    const std::string source = Source("voice.lu", "[DEVICE]\r\nTQ40K12S\r\n");
    ASSERT_NE(App().OpenDocumentFile(source), nullptr);
    ClickButton();
    const fs::path plugin = programFolder / "ProdTestMode";
    // The log is read straight after the click, so the whole exchange has to be over by then. Its
    // order matters: the three settings come before Run, and Release comes last.
    EXPECT_EQ(ReadText(plugin / "ProdTestMode.log"),
              "SetSourceFile " + source + "\n" + "SetDeviceIniName " + (programFolder / "VARLO40K.INI").string() +
                  "\n" + "SetConfigFile " + (plugin / "VARLO40KCfg.ini").string() + "\nRun\nRelease\n");
    EXPECT_FALSE(PluginLoaded());
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(ProductionTestTest, AMissingRefusingOrWrongSourceIsTold)
{
    Start();
    ASSERT_NE(App().OpenDocumentFile(Source("voice.lu", "[DEVICE]\r\n")), nullptr);
    // Nothing has been installed yet, so this click meets a missing library.
    ClickButton();
    EXPECT_EQ(messages->Messages().back().text, "error A000243: failed to load ProdTestMode.DLL");
    EXPECT_EQ(messages->Messages().back().style, unsigned(platform::kMsgIconQuestion));

    // This library does load but yields no instance, hence the different message; it must be
    // unloaded on this path as well.
    InstallPlugin(AMBREL_REFUSING_PROD_TEST_MODE);
    ClickButton();
    const platform::RecordingPresenter::Message refused = messages->Messages().back();
    EXPECT_EQ(refused.text, "Failed to create instance in module - ProdTestMode");
    EXPECT_EQ(refused.caption, "CreateInstance");
    EXPECT_EQ(refused.style, unsigned(platform::kMsgIconError));
    EXPECT_FALSE(PluginLoaded());

    // A Lu window whose file is no .LU.
    const std::string text = Source("notes.txt", "[DEVICE]\r\n");
    // Naming the template opens a .txt file in a Lu window, which keeps the button enabled while
    // the file's extension is wrong.
    ASSERT_NE(App().DocManager().OpenFileWithTemplate(text, ".LU"), nullptr);
    ClickButton();
    EXPECT_EQ(messages->Messages().back().text,
              "The\"ProductionTestMode Setting\" only for LU file,Please ensure the active file is .LU!");
}

} // namespace
} // namespace shell::testing
