#include "system_register_bar_widget.h"

#include "testsupport/screenshots.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace views {
namespace {

struct WordHooks : debugger::RegisterBarHooks {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    std::vector<std::uint32_t> edits;
    std::uint32_t flag = 0;

    std::uint32_t RegisterBarReadValue(std::uint32_t, std::uint32_t& out) override
    {
        out = flag;
        return 0xA5;
    }
    void RegisterBarWriteWord(std::uint32_t parameter, std::uint32_t value) override
    {
        writes.emplace_back(parameter, value);
    }
    void RegisterBarBeginEdit(std::uint32_t parameter) override { edits.push_back(parameter); }
};

struct SystemRegisterBarWidgetTest : testing::Test {
    WordHooks hooks;
    int refreshes = 0;
    QWidget window;
    CSystemRegisterBar* bar = new CSystemRegisterBar(hooks, {{}, {}, {}, [this] { ++refreshes; }});
    QLineEdit* other = new QLineEdit;

    SystemRegisterBarWidgetTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(other);
    }
    QLineEdit* Field(int id) { return bar->findChild<QLineEdit*>(QString::number(id)); }
};

TEST_F(SystemRegisterBarWidgetTest, ThePcFieldTakesHexDigitsAndCommitsWhenItLosesTheFocus)
{
    bar->Build();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* title = bar->findChild<QGroupBox*>(QStringLiteral("256"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->title(), "System Register");
    QLineEdit* pc = Field(1);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->text(), "0000");
    EXPECT_EQ(pc->maxLength(), 4);
    testsupport::SaveScreenshot(window, QStringLiteral("system-register-bar"));

    pc->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pc->hasFocus(); }));
    EXPECT_EQ(hooks.edits, std::vector<std::uint32_t>{0x401});
    pc->selectAll();
    QTest::keyClicks(pc, "1z2-ab");
    EXPECT_EQ(pc->text(), "12AB");
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(hooks.writes, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x401, 0x12AB}}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(pc->text(), "0000") << "refreshed from the hooks";
}

TEST_F(SystemRegisterBarWidgetTest, BinaryFieldsTakeOnlyBinaryDigits)
{
    hooks.flag = 1;
    bar->Build(std::string_view("Bits\0B=B21I20.2\0", 17));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* byte = Field(1);
    EXPECT_EQ(byte->text(), "10100101");
    EXPECT_EQ(Field(2)->text(), "1");
    byte->setFocus();
    byte->selectAll();
    QTest::keyClicks(byte, "102a1");
    EXPECT_EQ(byte->text(), "101");
    testsupport::SaveScreenshot(window, QStringLiteral("system-register-bar-bits"));
}

} // namespace
} // namespace views
