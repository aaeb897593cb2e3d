#include "app/help_window.h"
#include "main_window_fixture.h"
#include "reports/stock_query_window.h"
#include "sales/retrieve_suspended_window.h"
#include "sales/sales_window.h"
#include "ui/list_view.h"
#include "ui/picture_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <functional>

using test::Shown;

namespace {
std::string name(QWidget* control) {
    if (!control) return "no control";
    const QString name = control->objectName();
    return (name.isEmpty() ? QString::fromUtf8(control->metaObject()->className()) : name).toStdString();
}

ui::HostedWindow* windowOf(QWidget* control) {
    for (; control; control = control->parentWidget())
        if (auto* window = qobject_cast<ui::HostedWindow*>(control)) return window;
    return nullptr;
}

// The controls of the window's own that the keyboard can reach: shown, enabled and taking Tab.
// The edit inside a box passes the keyboard on to the box and is no control of its own.
QSet<QWidget*> keyboardControlsOf(ui::HostedWindow* window) {
    QSet<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (windowOf(control) == window && control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy())
            controls.insert(control);
    return controls;
}

// Shown uppermost in its host, and its host likewise, up to the main window.
bool inFront(ui::HostedWindow* window) {
    for (; window; window = windowOf(window->parentWidget())) {
        const QList<ui::HostedWindow*> shown =
            window->parentWidget()->findChildren<ui::HostedWindow*>(Qt::FindDirectChildrenOnly);
        for (auto upper = shown.crbegin(); upper != shown.crend() && *upper != window; ++upper)
            if ((*upper)->isVisible()) return false;
    }
    return true;
}
}  // namespace

class NavigationPanelTest : public test::MainWindowTest {
protected:
    NavigationPanelTest() {
        addUsers();
        startMainWindow();
    }
};

TEST_F(NavigationPanelTest, TheFormHoldsTheEightEntriesAndTheContactBox) {
    app::NavigationPanel* menu = panel();
    EXPECT_EQ(menu->windowTitle(), "操作菜单");
    EXPECT_EQ(menu->size(), QSize(190, 570));
    const QStringList entries{"用户登录", "店铺销售", "商品资料", "商品入库",
                              "销售统计", "库存查询", "系统管理", "软件帮助"};
    ASSERT_EQ(menu->菜单项->count(), entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        EXPECT_EQ(menu->菜单项->item(row)->text(), entries[row]);
        EXPECT_FALSE(menu->菜单项->item(row)->icon().isNull());
    }
    EXPECT_EQ(menu->分组框1->title(), "交流信息");
    EXPECT_EQ(menu->图片框1->size(), QSize(165, 20));
    const QList<QLabel*> labels = menu->分组框1->findChildren<QLabel*>();
    int disabled = 0;
    for (QLabel* label : labels) disabled += label != static_cast<QLabel*>(menu->图片框1) && !label->isEnabled();
    EXPECT_EQ(disabled, 4);
}

TEST_F(NavigationPanelTest, BeforeLoginEveryEntryOpensTheOneLoginWindowCentred) {
    for (int entry : std::initializer_list<int>{app::kEntryHelp, app::kEntryLogin, app::kEntrySales, app::kEntryCatalogue,
                      app::kEntryReceiving, app::kEntryStatistics, app::kEntryStockQuery,
                      app::kEntrySettings, -1}) {
        SCOPED_TRACE(entry);
        doubleClickEntry(entry);
        EXPECT_EQ(shell.requestedEntry, entry);
        EXPECT_EQ(main->findChildren<app::LoginWindow*>().size(), 1);
        EXPECT_TRUE(loginWindow()->isVisible());
        EXPECT_EQ(loginWindow()->pos(), centredIn(QSize(332, 215)));
    }
    EXPECT_EQ(main->findChild<app::HelpWindow*>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NavigationPanelTest, LoggedInTheEntriesOpenForWhoeverMayUseThem) {
    logIn("小王", "xw1");
    messages.clear();
    // Entries the clerk may not use show nothing at all.
    for (int entry : std::initializer_list<int>{app::kEntryCatalogue, app::kEntryReceiving, app::kEntryStatistics,
                      app::kEntrySettings, -1}) {
        doubleClickEntry(entry);
        EXPECT_EQ(shell.requestedEntry, entry);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(main->findChildren<ui::HostedWindow*>().isEmpty());

    doubleClickEntry(app::kEntryHelp);
    auto* help = main->findChild<app::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "帮助");
    EXPECT_EQ(help->size(), QSize(380, 241));
    EXPECT_EQ(help->pos(), centredIn(QSize(380, 241)));
    EXPECT_FALSE(help->标签1->text().isEmpty());
    // A second double click shows the same window again.
    doubleClickEntry(app::kEntryHelp);
    EXPECT_EQ(main->findChildren<app::HelpWindow*>().size(), 1);
}

TEST_F(NavigationPanelTest, LoginWhileLoggedInShowsTheNameAndChangesNothing) {
    addUser("Admin", "big");
    logIn("Admin", "big");
    messages.clear();
    doubleClickEntry(app::kEntryLogin);
    EXPECT_EQ(messages.shown,
              (std::vector<Shown>{{"Admin你已经登录，请退出后在重新登录！", 0x50, "错误"}}));
    EXPECT_EQ(shell.currentUser, "Admin");
    EXPECT_EQ(loginWindow(), nullptr);
}

TEST_F(NavigationPanelTest, MinimisedItHidesAndClosedItEndsTheProgram) {
    panel()->setWindowState(Qt::WindowMinimized);  // as the title bar's button does
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_FALSE(shell.programEnded);
    panel()->show();
    panel()->close();
    EXPECT_TRUE(shell.programEnded);
}

// Over the sales window at the counter, whose product code box has the keyboard: each window
// opened from the panel takes the keyboard into itself, at the control its form chooses or else
// at its first control, and closing it gives the keyboard back to that box.
TEST_F(NavigationPanelTest, AWindowOpenedInFrontTakesTheKeyboardAndGivesItBackOnClosing) {
    logIn("admin", "admin123");
    messages.clear();
    doubleClickEntry(app::kEntrySales);
    auto* sales = main->findChild<sales::SalesWindow*>();
    ASSERT_NE(sales, nullptr);
    // Waits until the keyboard is there (a date box passes it on to the edit inside it).
    const auto keyboardReaches = [](QWidget* control) {
        return QTest::qWaitFor([control] {
            return test::focused() == control || control->isAncestorOf(test::focused());
        });
    };
    ASSERT_TRUE(keyboardReaches(sales->组合框_编号));
    struct Case {
        int entry;
        QString title;
        QString control;  // empty: the window itself, which has no control
    };
    const Case cases[] = {
        {app::kEntryStockQuery, "库存查询", "组合框1"},
        {app::kEntryStatistics, "销售统计", "日期框1"},
        {app::kEntryReceiving, "商品入库", "超级列表框_入库单列表"},
        {app::kEntryCatalogue, "商品资料(*星号为必填项)", "编辑框_助记码"},
        {app::kEntryHelp, "帮助", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        doubleClickEntry(c.entry);
        ui::HostedWindow* window = nullptr;
        for (auto* shown : main->findChildren<ui::HostedWindow*>(Qt::FindDirectChildrenOnly))
            if (shown->windowTitle() == c.title && shown->isVisible()) window = shown;
        ASSERT_NE(window, nullptr);
        QWidget* control = c.control.isEmpty() ? window : window->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(keyboardReaches(control)) << "the keyboard is in " << name(test::focused());

        test::click(window->findChild<QWidget*>("titleBar")->findChild<QToolButton*>());
        flushClosedWindows();
        EXPECT_TRUE(keyboardReaches(sales->组合框_编号)) << "the keyboard is in " << name(test::focused());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// From the window in front, Tab and Shift+Tab pressed more times than it has controls go round
// every control of its own and stay there: never a window behind it, nor the main window's
// 退出系统, nor the navigation panel. Closing it gives the keyboard to the window then in front.
TEST_F(NavigationPanelTest, TabAndShiftTabGoRoundTheWindowInFrontOnly) {
    logIn("admin", "admin123");
    doubleClickEntry(app::kEntryCatalogue);
    doubleClickEntry(app::kEntrySales);
    auto* salesWindow = main->findChild<sales::SalesWindow*>();
    ASSERT_NE(salesWindow, nullptr);
    messages.clear();
    struct Case {
        const char* front;
        std::function<ui::HostedWindow*()> open;
        ui::HostedWindow* behind;  // in front once the window closes; none: it stays open
    };
    const Case cases[] = {
        {"the sales window over the catalogue", [&] { return salesWindow; }, nullptr},
        {"the stock query over the sales window",
         [&] {
             doubleClickEntry(app::kEntryStockQuery);
             return main->findChild<reports::StockQueryWindow*>();
         },
         salesWindow},
        {"the retrieve window inside the sales window",
         [&] {
             test::click(salesWindow->按钮_取回挂起);
             return salesWindow->findChild<sales::RetrieveSuspendedWindow*>();
         },
         salesWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        ui::HostedWindow* front = c.open();
        ASSERT_NE(front, nullptr);
        const QSet<QWidget*> controls = keyboardControlsOf(front);
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QWidget* start = test::focused();
            ASSERT_EQ(windowOf(start), front) << "the keyboard is in " << name(start);
            QSet<QWidget*> reached;
            bool backAtStart = false;
            // A date box takes a press for each of its parts.
            for (int press = 0; press < 3 * controls.size(); ++press) {
                QTest::keyClick(test::focused(), key);
                ASSERT_EQ(windowOf(test::focused()), front)
                    << "the keyboard went to " << name(test::focused());
                reached.insert(test::focused());
                backAtStart = backAtStart || test::focused() == start;
            }
            EXPECT_EQ(reached, controls);
            EXPECT_TRUE(backAtStart);
        }
        if (!c.behind) continue;
        test::click(front->findChild<QWidget*>("titleBar")->findChild<QToolButton*>());
        flushClosedWindows();
        EXPECT_EQ(windowOf(test::focused()), c.behind)
            << "the keyboard is in " << name(test::focused());
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shell.currentUser, "admin");
}

// With the stock query dragged partly over the sales window, a click on what it leaves uncovered
// brings the window clicked in front, with the hosts it stands in: a box, and the keyboard is at
// that box; the retrieve window's title bar, and the keyboard is in the retrieve window.
TEST_F(NavigationPanelTest, AClickIntoAWindowBehindBringsItInFrontWithTheKeyboardThere) {
    logIn("admin", "admin123");
    doubleClickEntry(app::kEntrySales);
    auto* salesWindow = main->findChild<sales::SalesWindow*>();
    ASSERT_NE(salesWindow, nullptr);
    // The retrieve window inside the sales window, opened at the first look.
    const auto retrieveWindow = [&] {
        if (!salesWindow->findChild<sales::RetrieveSuspendedWindow*>())
            test::click(salesWindow->按钮_取回挂起);
        return salesWindow->findChild<sales::RetrieveSuspendedWindow*>();
    };
    struct Case {
        const char* clicked;
        std::function<QWidget*()> control;
        bool takesKeyboard;
    };
    const Case cases[] = {
        {"a box of the sales window", [&] { return salesWindow->组合框_款号; }, true},
        {"the list of the retrieve window inside the sales window",
         [&]() -> QWidget* {
             auto* retrieve = retrieveWindow();
             return retrieve ? retrieve->超级列表框_取回挂起 : nullptr;
         },
         true},
        {"the title bar of the retrieve window inside the sales window",
         [&]() -> QWidget* {
             auto* retrieve = retrieveWindow();
             return retrieve ? retrieve->findChild<QWidget*>("titleBar") : nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        QWidget* control = c.control();
        ASSERT_NE(control, nullptr);
        doubleClickEntry(app::kEntryStockQuery);
        auto* stockQuery = main->findChild<reports::StockQueryWindow*>();
        ASSERT_NE(stockQuery, nullptr);
        stockQuery->move(320, 60);
        ASSERT_TRUE(inFront(stockQuery));
        const QPoint point = control->mapTo(main.get(), QPoint(8, 8));
        QWidget* atPoint = main->childAt(point);
        ASSERT_TRUE(atPoint == control || control->isAncestorOf(atPoint))
            << "covered by " << name(atPoint);

        QTest::mouseClick(atPoint, Qt::LeftButton, {}, atPoint->mapFrom(main.get(), point));
        EXPECT_TRUE(inFront(windowOf(control)));
        EXPECT_EQ(windowOf(test::focused()), windowOf(control))
            << "the keyboard is in " << name(test::focused());
        if (c.takesKeyboard) {
            EXPECT_EQ(test::focused(), control);
        }
    }
}

// After 退出系统 the settings window, the stock query and the sales statistics stay open (the sales
// window goes), the stock query in front and between the others in the tab order, and the click
// left the keyboard on 退出系统: Tab goes to the stock query's first control and Shift+Tab to its
// last, never into a window behind it.
TEST_F(NavigationPanelTest, TabFromTheMainWindowsOwnControlGoesIntoTheWindowInFront) {
    logIn("admin", "admin123");
    for (int entry : {app::kEntrySettings, app::kEntryStockQuery, app::kEntryStatistics,
                      app::kEntrySales, app::kEntryStockQuery})
        doubleClickEntry(entry);
    auto* stockQuery = main->findChild<reports::StockQueryWindow*>();
    ASSERT_NE(stockQuery, nullptr);
    messages.clear();
    test::click(main->按钮_退出系统);
    ASSERT_EQ(messages.texts(), QStringList{"你已经成功退出系统！"});
    ASSERT_TRUE(inFront(stockQuery));
    const std::pair<Qt::Key, QWidget*> cases[] = {{Qt::Key_Tab, stockQuery->组合框1},
                                                  {Qt::Key_Backtab, stockQuery->超级列表框1}};
    for (const auto& [key, control] : cases) {
        SCOPED_TRACE(name(control));
        ASSERT_EQ(test::focused(), main->按钮_退出系统) << "the keyboard is in " << name(test::focused());
        QTest::keyClick(test::focused(), key);
        EXPECT_EQ(test::focused(), control) << "the keyboard went to " << name(test::focused());
        main->按钮_退出系统->setFocus();
    }
}
