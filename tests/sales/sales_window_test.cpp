/*
 * Drives the sales window through the fixture's clerk steps and checks what it shows, the messages
 * it raises and the rows left in 销售模块, 销售管理总模块 and 库存表. Each test opens windows on the fixture's
 * clock with 张三 as clerk. Input arrives as typing, clicks and Enter, and each question is answered
 * from a queue set up beforehand. The results are then compared with messages.shown and with
 * rows() queries. tick() moves the clock one second, so each added line or new bill gets a fresh
 * number. Tests that open several windows clear the tables first, so each window reads only its
 * own bill.
 */
#include "app/entry_windows.h"
#include "sales_fixture.h"
#include "store/stamps.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <functional>
#include <random>

using sales::SalesWindow;
using test::kRemindYou;
using test::Shown;
using test::typeInto;
using ui::Answer;
using ui::kStandardTitle;

namespace {

// Asked when the window closes. Only a Yes lets it close; the bill's lines stay stored either way.
const QString kCloseQuestion =
    QStringLiteral("请保存销售数据，窗口关闭后数据无法恢复。你确认要关闭销售窗口吗？");
// The checkout question, asked by 确认买单 and after change is given from 收款.
const QString kCheckOutQuestion = QStringLiteral("是否确认买单！");
// Asked only after the checkout question is answered Yes.
const QString kPrintQuestion = QStringLiteral("是否打印小票！");
// Expected after the print question whichever way it is answered: No in the checkout test, Yes in
// the empty-bill test.
const QString kCheer = QStringLiteral("　　　　继续努力！加油！");

}  // namespace

// Adds a way to put a bill of chosen line amounts straight onto a window, so total and change
// rules can be tested without entering lines.
class SalesWindowTest : public test::SalesTest {
protected:
    // A suspended bill xs1 of lines with these amounts, retrieved onto the window: a window reads
    // only a bill of its own, never rows that may stand under a number it only proposes.
    void retrieveBillOf(SalesWindow* w, const QStringList& amounts) {
        // Both tables are emptied so that xs1 holds only these lines and no header or line from an
        // earlier case.
        exec("delete from 销售模块");
        exec("delete from 销售管理总模块");
        // The header marks xs1 挂起, so the window will load it as a retrieved bill.
        exec("insert into 销售管理总模块(销售单号,状态)values('xs1','挂起')");
        // Each amount becomes one line's 小计. An empty list leaves xs1 with no lines, and its total
        // then shows as "".
        for (const QString& amount : amounts)
            exec("insert into 销售模块(销售单号,小计,状态)values('xs1',?,'未确认')", {amount});
        ASSERT_EQ(w->loadRetrievedBill("xs1"), sales::SalesWindow::Retrieval::Loaded);
    }
};

// The clerk label comes from shell.currentUser set in the fixture, and the date, bill number and
// date box come from the fixture's clock.
TEST_F(SalesWindowTest, OpensWithGreetingDateAndANewBill) {
    SalesWindow* w = open();
    EXPECT_EQ(w->windowTitle(), "销售窗口");
    EXPECT_EQ(w->size(), QSize(743, 512));
    EXPECT_TRUE(w->hidesOnLogout());
    EXPECT_EQ(w->标签_店员->text(), "张三");
    EXPECT_EQ(w->标签_时间->text(), "2024年3月5日星期二");
    EXPECT_EQ(w->标签_销售单号->text(), "xs20240305953");
    EXPECT_EQ(w->分组框2->title(), "xs20240305953");
    EXPECT_EQ(w->日期框1->date(), QDate(2024, 3, 5));
    EXPECT_TRUE(w->按钮_加入->isVisible());
    EXPECT_FALSE(w->按钮_修改->isVisible());
    // 修改 takes the very place of 加入, so change mode swaps one visible button for the other.
    EXPECT_EQ(w->按钮_修改->geometry(), w->按钮_加入->geometry());
    // The choices are 系统设置.折扣 split at its commas, as the fixture stores it; the reasons come from
    // 折扣原因 the same way.
    EXPECT_EQ(items(w->组合框_折扣), QStringList({"不打折", "9", "8.5"}));
    EXPECT_EQ(items(w->组合框_折扣原因), QStringList({"会员", "促销"}));
    // No discount is preselected, which is why the first price case below computes with an empty
    // box.
    EXPECT_EQ(w->组合框_折扣->currentText(), "");

    const QStringList captions = {"序号", "款号", "杯型", "尺码", "颜色",    "数量",
                                  "单价", "折后价", "小计", "销售编号", "商品编号"};
    // A width of 0 marks a hidden column: 销售编号 and 商品编号, which other tests still read as cell(row,
    // 9) and cell(row, 10).
    const int widths[] = {40, 70, 45, 45, 45, 45, 45, 50, 50, 0, 0};
    QAbstractItemModel* columns = w->超级列表框_销售单->model();
    ASSERT_EQ(columns->columnCount(), captions.size());
    for (int c = 0; c < captions.size(); ++c) {
        EXPECT_EQ(columns->headerData(c, Qt::Horizontal).toString(), captions[c]);
        if (widths[c] == 0) EXPECT_TRUE(w->超级列表框_销售单->isColumnHidden(c));
        else EXPECT_EQ(w->超级列表框_销售单->columnWidth(c), widths[c]);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Each case sets the clock and then opens a new window, because the label is filled when a window
// opens. The cases cover Monday, Saturday and two Sundays, one of them the last day of a year.
TEST_F(SalesWindowTest, WeekdayNamesRunMondayToSunday) {
    const std::pair<QDate, QString> days[] = {
        {QDate(2024, 3, 4), "2024年3月4日星期一"},
        {QDate(2024, 3, 9), "2024年3月9日星期六"},
        {QDate(2024, 3, 10), "2024年3月10日星期天"},
        {QDate(2023, 12, 31), "2023年12月31日星期天"},
    };
    for (const auto& [day, text] : days) {
        clock.set(QDateTime(day, QTime(9, 5, 3)));
        EXPECT_EQ(open()->标签_时间->text(), text);
    }
}

// The window is centred on the host's frame: for a 1024 x 768 host, x = int(512 - 371.5) = 140 and
// y = int(384 - 256) = 128.
TEST_F(SalesWindowTest, TheNavigationEntryOpensOneCentredWindow) {
    app::openEntryWindow(shell, app::kEntrySales);
    auto* w = mainWindow->findChild<SalesWindow*>();
    ASSERT_NE(w, nullptr);
    const QSize host = mainWindow->frameGeometry().size();
    EXPECT_EQ(w->pos(), QPoint(int(host.width() / 2.0 - 743 / 2.0), int(host.height() / 2.0 - 256)));
    // A second open of the entry after the window was hidden shows that same window again rather
    // than making another.
    w->hide();
    app::openEntryWindow(shell, app::kEntrySales);
    EXPECT_EQ(mainWindow->findChildren<SalesWindow*>().size(), 1);
    EXPECT_TRUE(w->isVisible());
}

// Answered No, the close question leaves both the window and its one line in place.
TEST_F(SalesWindowTest, CloseAnsweredNoKeepsTheBillAndYesClosesTheWindow) {
    addTwoProducts();
    QPointer<SalesWindow> w = open();
    addLine(w, "sp1", "1");
    messages.clear();
    messages.answer(Answer::No);
    w->close();
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCloseQuestion, 0x24, kStandardTitle}}));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);

    messages.answer(Answer::Yes);
    w->close();
    // The closed window is deleted later, so posted deletes are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Closing leaves the bill's line stored as 未确认; it is neither paid nor removed.
    EXPECT_EQ(rows("select 销售单号,状态 from 销售模块"), QStringList({"xs20240305953|未确认"}));
}

TEST_F(SalesWindowTest, PricesFollowQuantityAndDiscount) {
    addTwoProducts();
    struct Case {
        QString discount;
        QString subtotal;
        QString discounted;
    };
    // An empty box and 不打折 both leave the full price, but 折扣 stores the text as chosen.
    const Case cases[] = {
        {"", "398", "199"},
        {"不打折", "398", "199"},
        {"9", "358.2", "179.1"},
        {"8.5", "338.3", "169.15"},
    };
    SalesWindow* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount.toStdString());
        // Each line gets a new id from the clock, so the query by makeDocumentNumber(clock,
        // "xsbh") finds only this case's line.
        tick();
        lookUpCode(w, "sp1");
        typeInto(w->编辑框_数量, "2");
        EXPECT_EQ(w->编辑框_小计->text(), "398");  // each key of the quantity recomputes
        if (!c.discount.isEmpty()) test::choose(w->组合框_折扣, c.discount);
        EXPECT_EQ(w->编辑框_小计->text(), c.subtotal);
        test::choose(w->组合框_折扣原因, "会员");
        test::click(w->按钮_加入);
        EXPECT_EQ(rows("select 小计,折后价,折扣,数量 from 销售模块 where 销售编号=?",
                       {store::makeDocumentNumber(clock, "xsbh")}),
                  QStringList({c.subtotal + "|" + c.discounted + "|" + c.discount + "|2"}));
    }
    // Typing into the discount box does not recompute; 计算 does.
    lookUpCode(w, "sp1");
    // Typing 5 leaves 199 unchanged; 计算 then applies it as 0.5, so 199 x 0.5 = 99.5.
    typeInto(w->编辑框_数量, "1");
    typeInto(w->组合框_折扣, "5");
    EXPECT_EQ(w->编辑框_小计->text(), "199");
    test::click(w->按钮_计算);
    EXPECT_EQ(w->编辑框_小计->text(), "99.5");
    EXPECT_TRUE(messages.shown.empty());
}

// sp2 at 159 with discount 9 gives 143.1, and two of them give 286.2, the new bill's total.
TEST_F(SalesWindowTest, AnAddedLineCarriesEveryValueAndResetsTheEntry) {
    addTwoProducts();
    SalesWindow* w = open();
    lookUpCode(w, "sp2");
    typeInto(w->编辑框_数量, "2");
    test::choose(w->组合框_折扣, "9");
    test::choose(w->组合框_折扣原因, "促销");
    // The sale date goes to 销售时间 as 20240304, while the line id and bill number still come from
    // the clock's 5 March.
    w->日期框1->setDate(QDate(2024, 3, 4));
    test::click(w->按钮_加入);
    EXPECT_EQ(rows("select * from 销售模块"),
              QStringList({"xsbh20240305953|20240304|xs20240305953|sp2|2|k2|B|80|黑|159|9|143.1|"
                           "286.2|促销|未确认|张三"}));
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < 11; ++c) cells << w->超级列表框_销售单->cell(0, c);
    EXPECT_EQ(cells, QStringList({"1", "k2", "B", "80", "黑", "2", "159", "143.1", "286.2",
                                  "xsbh20240305953", "sp2"}));
    EXPECT_EQ(w->标签_总金额->text(), "286.2");
    // After a line is taken every entry field is cleared and focus goes back to the code box,
    // ready for the next product.
    for (QLineEdit* box : {w->编辑框_数量, w->编辑框_小计}) EXPECT_EQ(box->text(), "");
    EXPECT_EQ(w->组合框_编号->currentText(), "");
    EXPECT_EQ(w->标签_单价->text(), "");
    EXPECT_EQ(w->组合框_折扣->currentText(), "");
    EXPECT_EQ(test::focused(), w->组合框_编号);
    EXPECT_TRUE(messages.shown.empty());
}

// Each case starts a new window with sp1 (199) looked up at quantity 1, changes one thing, and
// expects one notice and no stored line.
TEST_F(SalesWindowTest, EachCheckRefusesTheLineWithItsMessage) {
    addTwoProducts();
    struct Case {
        const char* name;
        std::function<void(SalesWindow*)> enter;  // after sp1 (199) is looked up with quantity 1
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"unknown product", [](SalesWindow* w) { w->组合框_编号->setEditText("sp9"); },
         "你输入的编号不存在！", kRemindYou},
        {"quoted product code", [](SalesWindow* w) { w->组合框_编号->setEditText("sp1'"); },
         "你输入的编号不存在！", kRemindYou},
        {"unknown style number", [](SalesWindow* w) { w->组合框_款号->setEditText("k9"); },
         "你输入的款号不存在，请重新输入！", kStandardTitle},
        {"sale date three days back", [](SalesWindow* w) { w->日期框1->setDate(QDate(2024, 3, 2)); },
         "不能录入超过2两天前的销售单和超过今天以后的销售单！", kStandardTitle},
        {"no quantity", [](SalesWindow* w) { typeInto(w->编辑框_数量, ""); },
         "请输入商品数量！", kStandardTitle},
        {"quantity 0", [](SalesWindow* w) { typeInto(w->编辑框_数量, "0"); },
         "请输入商品数量！", kStandardTitle},
        {"typed subtotal below the tag price",
         [](SalesWindow* w) { typeInto(w->编辑框_小计, "150"); },
         "由于最终价格比吊牌价低，你需要选择打折原因！", kStandardTitle},
        {"discount without a reason", [](SalesWindow* w) { test::choose(w->组合框_折扣, "9"); },
         "由于最终价格比吊牌价低，你需要选择打折原因！", kStandardTitle},
        {"subtotal above the tag price, even with a reason",
         [](SalesWindow* w) {
             // 200 is above the tag price of 199, and a chosen reason does not make it acceptable.
             typeInto(w->编辑框_小计, "200");
             test::choose(w->组合框_折扣原因, "会员");
         },
         "最终价格不能大于吊牌价！", kStandardTitle},
        {"empty product code that a product has",
         [this](SalesWindow* w) {
             // A product whose code is empty exists, yet an empty code is still refused with
             // 请选择商品！ rather than being found.
             addProduct({"", "m0", "b0", "k1", "A", "75", "红", "199"});
             w->组合框_编号->setEditText("");
         },
         "请选择商品！", kStandardTitle},
        {"quantity 1.5", [](SalesWindow* w) { typeInto(w->编辑框_数量, "1.5"); },
         "加入销售单失败!", kStandardTitle},
        {"quantity abc", [](SalesWindow* w) { typeInto(w->编辑框_数量, "abc"); },
         "加入销售单失败!", kStandardTitle},
        {"subtotal abc with a reason",
         [](SalesWindow* w) {
             // With a reason chosen the price check is passed, so the unreadable subtotal reaches
             // the add and fails there.
             typeInto(w->编辑框_小计, "abc");
             test::choose(w->组合框_折扣原因, "会员");
         },
         "加入销售单失败!", kStandardTitle},
        {"discount inf with a reason",  // would price the line at 0
         [](SalesWindow* w) {
             typeInto(w->组合框_折扣, "inf");
             test::choose(w->组合框_折扣原因, "会员");
         },
         "加入销售单失败!", kStandardTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesWindow* w = open();
        lookUpCode(w, "sp1");
        typeInto(w->编辑框_数量, "1");
        c.enter(w);
        // Saved to check afterwards which refusals keep the entry boxes as typed.
        const QString quantity = w->编辑框_数量->text();
        messages.clear();
        test::click(w->按钮_加入);
        EXPECT_EQ(messages.shown, (std::vector<Shown>{{c.message, 0x40, c.title}}));
        EXPECT_TRUE(rows("select * from 销售模块").isEmpty());
        // Only an unknown product resets the entry; every other refusal keeps the boxes.
        EXPECT_EQ(w->编辑框_数量->text(), c.message == "你输入的编号不存在！" ? "" : quantity);
        // The window and any empty-code product are removed so the next case starts from sp1 and
        // sp2 alone.
        delete w;
        exec("delete from 商品资料 where 编号=''");
    }
}

// Two calendar days back are allowed, so February's length matters. On 1 March 2023, 27 February
// is accepted and 26 February refused; on 1 March 2024 the leap day moves the limit to 28
// February. A future date is refused too.
TEST_F(SalesWindowTest, SaleDatesReachTwoCalendarDaysBack) {
    addTwoProducts();
    struct Case {
        QDate today;
        QDate sale;
        bool accepted;
    };
    const Case cases[] = {
        {QDate(2023, 3, 1), QDate(2023, 2, 26), false}, {QDate(2023, 3, 1), QDate(2023, 2, 27), true},
        {QDate(2023, 3, 1), QDate(2023, 2, 28), true},  {QDate(2023, 3, 1), QDate(2023, 3, 1), true},
        {QDate(2023, 3, 1), QDate(2023, 3, 2), false},  {QDate(2024, 3, 1), QDate(2024, 2, 27), false},
        {QDate(2024, 3, 1), QDate(2024, 2, 28), true},  {QDate(2024, 3, 1), QDate(2024, 2, 29), true},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), true},   {QDate(2024, 3, 1), QDate(2025, 3, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale.toString(Qt::ISODate).toStdString());
        // At 23:59:59 a sale of two days back is far more than 48 hours old, yet it is accepted:
        // the limit counts dates, not hours.
        clock.set(QDateTime(c.today, QTime(23, 59, 59)));
        exec("delete from 销售模块");
        SalesWindow* w = open();  // a bill of its own: lines gone from under a window are told
        messages.clear();
        lookUpCode(w, "sp1");
        typeInto(w->编辑框_数量, "1");
        w->日期框1->setDate(c.sale);
        test::click(w->按钮_加入);
        EXPECT_EQ(rows("select 销售时间 from 销售模块"),
                  c.accepted ? QStringList({store::toDateStamp(c.sale)}) : QStringList());
        EXPECT_EQ(messages.texts(),
                  c.accepted ? QStringList()
                             : QStringList({"不能录入超过2两天前的销售单和超过今天以后的销售单！"}));
    }
}

// A subtotal within 1e-7 of the tag price counts as equal. 199.00000005 and 198.99999995 pass,
// while 199.0000002, which is 2e-7 above, is refused and 198.9999998 asks for a reason.
TEST_F(SalesWindowTest, PriceRulesAllowOneTenMillionthEitherWay) {
    addTwoProducts();
    const std::pair<QString, QString> cases[] = {
        {"199.00000005", ""},
        {"198.99999995", ""},
        {"199.0000002", "最终价格不能大于吊牌价！"},
        {"198.9999998", "由于最终价格比吊牌价低，你需要选择打折原因！"},
    };
    for (const auto& [subtotal, message] : cases) {
        SCOPED_TRACE(subtotal.toStdString());
        exec("delete from 销售模块");
        SalesWindow* w = open();  // a bill of its own: lines gone from under a window are told
        messages.clear();
        lookUpCode(w, "sp1");
        typeInto(w->编辑框_数量, "1");
        typeInto(w->编辑框_小计, subtotal);
        // Enter in the subtotal box adds the line as 加入 does, and with no message the row count
        // shows whether it was taken.
        test::pressEnter(w->编辑框_小计);
        EXPECT_EQ(messages.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        EXPECT_EQ(rows("select count(*) from 销售模块"), QStringList({message.isEmpty() ? "1" : "0"}));
    }
}

// A price of 15 significant digits is sold as it stands: subtotal, list and total keep every
// digit, and the price rules let the undiscounted subtotal through.
TEST_F(SalesWindowTest, AFifteenDigitPriceKeepsEveryDigit) {
    // The first price has no decimals to lose. In the second, the total drops the decimals after
    // two, giving 99999999.99, where rounding would give 100000000.
    const std::pair<QString, QString> cases[] = {
        {"123456789012345", "123456789012345"},
        {"99999999.9999999", "99999999.99"},  // the total keeps two decimals
    };
    for (const auto& [price, total] : cases) {
        SCOPED_TRACE(price.toStdString());
        // The catalogue is emptied so sp1 can be added again at this case's price.
        exec("delete from 商品资料");
        exec("delete from 销售模块");
        addProduct({"sp1", "m1", "b1", "k1", "A", "75", "红", price});
        messages.clear();
        SalesWindow* w = open();
        lookUpCode(w, "sp1");
        typeInto(w->编辑框_数量, "1");
        EXPECT_EQ(w->编辑框_小计->text(), price);
        test::click(w->按钮_加入);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(w->超级列表框_销售单->cell(0, 8), price);
        EXPECT_EQ(w->标签_总金额->text(), total);
        delete w;
    }
}

// Column 9 is the hidden 销售编号, used to find the sp1 line in the table after the change.
TEST_F(SalesWindowTest, ChangeModeStoresFiveColumnsOfTheSelectedLine) {
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "1");
    addLine(w, "sp2", "2");
    const QString sp1Line = w->超级列表框_销售单->cell(0, 9);

    // No row selected: neither the menu item nor the button does anything.
    test::trigger(w->菜单项_修改);
    EXPECT_TRUE(w->按钮_加入->isVisible());

    // With a row selected, change mode copies that line into the entry boxes and puts focus on the
    // quantity.
    test::selectRow(w->超级列表框_销售单, 0);
    test::trigger(w->菜单项_修改);
    EXPECT_FALSE(w->按钮_加入->isVisible());
    EXPECT_TRUE(w->按钮_修改->isVisible());
    EXPECT_EQ(w->组合框_编号->currentText(), "sp1");
    EXPECT_EQ(w->组合框_款号->currentText(), "k1");
    EXPECT_EQ(w->标签_单价->text(), "199");
    EXPECT_EQ(w->编辑框_数量->text(), "1");
    EXPECT_EQ(w->编辑框_小计->text(), "199");  // the written quantity recomputes
    EXPECT_EQ(test::focused(), w->编辑框_数量);

    // A change runs no checks: a subtotal above the tag amount is taken.
    typeInto(w->编辑框_数量, "3");
    test::choose(w->组合框_折扣, "9");
    typeInto(w->编辑框_小计, "999");
    test::choose(w->组合框_折扣原因, "会员");
    test::click(w->按钮_修改);
    EXPECT_TRUE(messages.shown.empty());
    // Only 数量, 折扣, 折后价, 小计 and 折扣原因 take new values: 折后价 is 199 x 0.9 = 179.1, while 单价, 款号 and 状态
    // stay as stored.
    EXPECT_EQ(rows("select 商品编号,数量,折扣,折后价,小计,折扣原因,单价,款号,状态 from 销售模块 "
                   "where 销售编号=?",
                   {sp1Line}),
              QStringList({"sp1|3|9|179.1|999|会员|199|k1|未确认"}));
    EXPECT_TRUE(w->按钮_加入->isVisible());
    EXPECT_FALSE(w->按钮_修改->isVisible());
    EXPECT_EQ(w->超级列表框_销售单->cell(0, 5), "3");
    // 999 typed for sp1, plus the sp2 line of 2 x 159 = 318, gives 1317.
    EXPECT_EQ(w->标签_总金额->text(), "1317");
    EXPECT_EQ(w->编辑框_数量->text(), "");
}

// In change mode, Enter in the subtotal box adds a new line instead of changing the selected one.
// The tick gives that line its own id.
TEST_F(SalesWindowTest, InChangeModeEnterAddsAndResetLeavesIt) {
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "1");
    test::selectRow(w->超级列表框_销售单, 0);
    test::trigger(w->菜单项_修改);
    tick();
    typeInto(w->编辑框_数量, "2");
    test::pressEnter(w->编辑框_小计);
    EXPECT_EQ(rows("select 数量 from 销售模块"), QStringList({"1", "2"}));
    EXPECT_TRUE(w->按钮_修改->isVisible());

    // 重置 leaves change mode and shows the two lines: 199 + 2 x 199 = 597.
    test::click(w->按钮_重置);
    EXPECT_TRUE(w->按钮_加入->isVisible());
    EXPECT_FALSE(w->按钮_修改->isVisible());
    EXPECT_EQ(w->标签_总金额->text(), "597");
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 2);
}

// An unreadable quantity refuses the change with 修改失败!, keeps 修改 showing and leaves the stored
// quantity at 1.
TEST_F(SalesWindowTest, AFailedChangeKeepsChangeMode) {
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "1");
    test::selectRow(w->超级列表框_销售单, 0);
    test::trigger(w->菜单项_修改);
    typeInto(w->编辑框_数量, "1.5");
    test::click(w->按钮_修改);
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{"修改失败!", 0x40, kStandardTitle}}));
    EXPECT_TRUE(w->按钮_修改->isVisible());
    EXPECT_EQ(rows("select 数量 from 销售模块"), QStringList({"1"}));
}

// sp1 and sp2 at quantity 1 each. After sp1 is deleted, sp2 is renumbered 1 and the total falls to
// 159.
TEST_F(SalesWindowTest, DeleteAsksNothingAndTheTotalFollows) {
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "1");
    addLine(w, "sp2", "1");
    // Filling the entry boxes first shows that a delete leaves them as they are.
    lookUpCode(w, "sp2");
    test::trigger(w->菜单项_删除);  // nothing selected: nothing deleted
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 2);

    test::selectRow(w->超级列表框_销售单, 0);
    test::trigger(w->菜单项_删除);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rows("select 商品编号 from 销售模块"), QStringList({"sp2"}));
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);
    EXPECT_EQ(w->超级列表框_销售单->cell(0, 0), "1");
    EXPECT_EQ(w->标签_总金额->text(), "159");
    EXPECT_EQ(w->组合框_编号->currentText(), "sp2");  // the entry fields stay
}

// Lines of an older file may share their line id; a change or delete of one must leave the
// other alone.
TEST_F(SalesWindowTest, RowActionsReachOnlyTheSelectedLineWhenIdsRepeat) {
    // All three lines are given one id. 重置 then reads them again and reports the bill as changed
    // elsewhere, since the stored ids no longer match what the window holds.
    addTwoProducts();
    SalesWindow* w = open();
    for (const char* code : {"sp1", "sp2", "sp1"}) {
        lookUpCode(w, code);
        typeInto(w->编辑框_数量, "1");
        test::click(w->按钮_加入);
    }
    exec("update 销售模块 set 销售编号='xsbh20240305953'");
    test::click(w->按钮_重置);  // read again: the window shows the ids as stored
    EXPECT_EQ(messages.texts(), QStringList({sales::kBillChangedElsewhere}));
    messages.clear();
    // The third line, the second sp1, goes to quantity 4, and then the sp2 line is deleted. The
    // first sp1 line, with the same id, must keep quantity 1.
    test::selectRow(w->超级列表框_销售单, 2);
    test::trigger(w->菜单项_修改);
    typeInto(w->编辑框_数量, "4");
    test::click(w->按钮_修改);
    test::selectRow(w->超级列表框_销售单, 1);
    test::trigger(w->菜单项_删除);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rows("select 商品编号,数量 from 销售模块"), QStringList({"sp1|1", "sp1|4"}));
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 2);
}

// Emitting rightClicked stands in for a right click on the list. The menu opens only once the list
// has a row, and it is hidden at the end so it does not stay open.
TEST_F(SalesWindowTest, ThePopUpMenuOpensOnlyOverRows) {
    addTwoProducts();
    SalesWindow* w = open();
    emit w->超级列表框_销售单->rightClicked();
    EXPECT_FALSE(w->菜单_编辑->isVisible());
    addLine(w, "sp1", "1");
    emit w->超级列表框_销售单->rightClicked();
    EXPECT_TRUE(w->菜单_编辑->isVisible());
    EXPECT_EQ(w->菜单_编辑->title(), "编辑");
    w->菜单_编辑->hide();
}

// Decimals past two are dropped, not rounded: 12.999 gives 12.99 where rounding would give 13.
// Fewer decimals are shown as they are, and a bill with no lines shows "".
TEST_F(SalesWindowTest, TheTotalKeepsAtMostTwoDecimalsUncut) {
    const std::pair<QStringList, QString> cases[] = {
        {{"10.5", "20.25"}, "30.75"},
        {{"12.3456"}, "12.34"},
        {{"12.999"}, "12.99"},
        {{"12.5"}, "12.5"},
        {{"100", "50"}, "150"},
        {{}, ""},
    };
    SalesWindow* w = open();
    for (const auto& [amounts, total] : cases) {
        SCOPED_TRACE(total.toStdString());
        retrieveBillOf(w, amounts);
        // 重置 reads the retrieved bill again, which is what refreshes the total.
        test::click(w->按钮_重置);
        EXPECT_EQ(w->标签_总金额->text(), total);
    }
}

// 100 - 87.5 gives change of 12.5, and an exact payment gives 0. 87.49, or text that is not a
// number, is short. With no total, any entry, even abc, gives change of 0.
TEST_F(SalesWindowTest, GivingChangeLeadsToTheCheckoutQuestion) {
    struct Case {
        QString total;
        QString received;
        QString change;              // "" when the payment falls short
        std::vector<Shown> shown;
    };
    const Shown checkOut = {kCheckOutQuestion, 0x24, kStandardTitle};
    const Shown shortOf = {"你收的款不够！", 0x40, kStandardTitle};
    const Case cases[] = {
        {"87.5", "100", "12.5", {{"应找零：12.5元", 0x40, kStandardTitle}, checkOut}},
        {"87.5", "87.5", "0", {{"应找零：0元", 0x40, kStandardTitle}, checkOut}},
        {"87.5", "87.49", "", {shortOf}},
        {"87.5", "abc", "", {shortOf}},
        {"", "", "0", {{"应找零：0元", 0x40, kStandardTitle}, checkOut}},
        {"", "abc", "0", {{"应找零：0元", 0x40, kStandardTitle}, checkOut}},
    };
    SalesWindow* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.total + " / " + c.received).toStdString());
        retrieveBillOf(w, c.total.isEmpty() ? QStringList() : QStringList{c.total});
        test::click(w->按钮_重置);
        messages.clear();
        // No is queued only where change is given, since only then does the checkout question
        // follow.
        if (!c.change.isEmpty()) messages.answer(Answer::No);
        typeInto(w->编辑框_收款, c.received);
        test::pressEnter(w->编辑框_收款);
        EXPECT_EQ(messages.shown, c.shown);
        EXPECT_EQ(w->标签_找零->text(), c.change);
    }
    // The button gives change as Enter does.
    messages.clear();
    messages.answer(Answer::No);
    test::click(w->按钮_找零);
    EXPECT_EQ(messages.texts(), QStringList({"应找零：0元", kCheckOutQuestion}));
}

// While the bill's lines cannot be read, the lines and total last read stay and nothing is paid,
// given change for or suspended against them; a read that failed is never taken for a change made
// elsewhere: once the lines can be read, the change is the amount less the real total.
TEST_F(SalesWindowTest, ATotalThatCannotBeReadStaysAsLastReadAndRefusesPayment) {
    // failQueriesContaining makes every query holding that text fail, which here is the read of
    // the bill's lines.
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "1");
    db.failQueriesContaining("select rowid,状态,销售编号");
    const Shown readFailed = {"读取数据失败！", 0x40, kStandardTitle};
    // Each action that reads the bill first must stop at the read failure, keeping the one line,
    // the 199 total and an empty change.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"重置", [&] { test::click(w->按钮_重置); }},
        {"Enter in 收款",
         [&] {
             typeInto(w->编辑框_收款, "200");
             test::pressEnter(w->编辑框_收款);
         }},
        {"找零", [&] { test::click(w->按钮_找零); }},
        {"确认买单", [&] { test::click(w->按钮_确认买单); }},
        {"挂起", [&] { test::click(w->按钮_挂起); }},
    };
    for (const auto& [action, act] : actions) {
        SCOPED_TRACE(action);
        messages.clear();
        act();
        EXPECT_EQ(messages.shown, std::vector<Shown>{readFailed});
        EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);
        EXPECT_EQ(w->标签_总金额->text(), "199");
        EXPECT_EQ(w->标签_找零->text(), "");
    }
    // An unknown code resets as ever, and the total still stands.
    messages.clear();
    // The unknown code clears the entry, and that step reads the bill again, so the read failure
    // follows its own message.
    lookUpCode(w, "x9");
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{"你输入的编号不存在！", 0x40, kRemindYou}, readFailed}));
    EXPECT_EQ(w->标签_总金额->text(), "199");
    // A line is stored only on a bill whose lines were read in its own write.
    messages.clear();
    // The add fails and stores nothing: no second line and no header.
    addLine(w, "sp2", "1");
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{"加入销售单失败!", 0x40, kStandardTitle}}));
    EXPECT_EQ(rows("select 状态 from 销售模块"), QStringList({"未确认"}));
    EXPECT_TRUE(rows("select * from 销售管理总模块").isEmpty());

    // An empty filter lifts the failure. The second sp2 line is then stored, and the total is 199
    // + 159 = 358, so 400 gives change of 42.
    db.failQueriesContaining({});
    addLine(w, "sp2", "1");
    messages.clear();
    messages.answer(Answer::No);
    typeInto(w->编辑框_收款, "400");
    test::pressEnter(w->编辑框_收款);
    EXPECT_EQ(w->标签_总金额->text(), "358");
    EXPECT_EQ(messages.texts(), QStringList({"应找零：42元", kCheckOutQuestion}));
}

// Answered No, checkout writes nothing: the line stays 未确认, stock stays 0|10 and the same bill,
// line and 398 total remain.
TEST_F(SalesWindowTest, CheckoutAnsweredNoChangesNothing) {
    addTwoProducts();
    SalesWindow* w = open();
    addLine(w, "sp1", "2");
    messages.clear();
    messages.answer(Answer::No);
    test::click(w->按钮_确认买单);
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCheckOutQuestion, 0x24, kStandardTitle}}));
    EXPECT_EQ(rows("select 状态 from 销售模块"), QStringList({"未确认"}));
    EXPECT_EQ(rows("select 销售出库,实际库存 from 库存表 where 商品编号='sp1'"), QStringList({"0|10"}));
    EXPECT_EQ(w->标签_销售单号->text(), "xs20240305953");
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);
    EXPECT_EQ(w->标签_总金额->text(), "398");
}

// sp1 is on two lines (1 and 2), so it is deducted once by 3, giving 3|7. sp3 had a stock of 1 and
// sells 3, leaving -2. sp4 has no stock row and is passed over. The trigger logs each stock
// update, and it shows sp1 updated once.
TEST_F(SalesWindowTest, CheckoutPaysLinesAndHeadersAndDeductsEachProductOnce) {
    addTwoProducts();
    addProduct({"sp3", "m3", "b3", "k3", "C", "85", "白", "59", "1"});
    addProduct({"sp4", "m4", "b4", "k4", "C", "85", "白", "29"});
    exec("delete from 库存表 where 商品编号='sp4'");  // no stock row: passed over
    exec("create table 更新记录(商品编号 text)");
    exec("create trigger 记录 after update on 库存表 begin "
         "insert into 更新记录 values(new.商品编号); end");
    SalesWindow* w = open();
    const QString bill = w->标签_销售单号->text();
    addLine(w, "sp1", "1");
    addLine(w, "sp1", "2");
    addLine(w, "sp3", "3");
    addLine(w, "sp4", "1");
    // Two headers under this bill, both expected to turn 已买单.
    for (const char* header : {"xsz1", "xsz2"})
        exec("insert into 销售管理总模块(编号,销售单号,状态)values(?,?,?)", {header, bill, "挂起"});
    // A line of another bill, on sp1 too: it must stay 未确认 and its 5 must not be deducted.
    exec("insert into 销售模块(销售编号,销售单号,商品编号,数量,状态)values(?,?,?,?,?)",
         {"other", "xs-other", "sp1", "5", "未确认"});
    // The tick makes the number of the next bill differ from the paid one.
    tick();
    messages.clear();
    // Yes to the checkout, No to printing; the closing message still comes.
    messages.answer({Answer::Yes, Answer::No});
    test::click(w->按钮_确认买单);

    EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCheckOutQuestion, 0x24, kStandardTitle},
                                                  {kPrintQuestion, 0x24, kStandardTitle},
                                                  {kCheer, 0, kStandardTitle}}));
    EXPECT_EQ(rows("select distinct 状态 from 销售模块 where 销售单号=?", {bill}),
              QStringList({"已买单"}));
    EXPECT_EQ(rows("select 状态 from 销售模块 where 销售单号='xs-other'"), QStringList({"未确认"}));
    EXPECT_EQ(rows("select 状态 from 销售管理总模块"), QStringList({"已买单", "已买单"}));
    EXPECT_EQ(rows("select 商品编号,销售出库,实际库存 from 库存表 order by 商品编号"),
              QStringList({"sp1|3|7", "sp2|0|10", "sp3|3|-2"}));
    EXPECT_EQ(rows("select 商品编号 from 更新记录"), QStringList({"sp1", "sp3"}));
    // A new, empty bill.
    EXPECT_EQ(w->标签_销售单号->text(), store::makeDocumentNumber(clock, "xs"));
    EXPECT_NE(w->标签_销售单号->text(), bill);
    EXPECT_EQ(w->分组框2->title(), w->标签_销售单号->text());
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 0);
    EXPECT_EQ(w->标签_总金额->text(), "");
}

// A bill with no lines is still paid and replaced by a new bill numbered from the ticked clock.
TEST_F(SalesWindowTest, CheckoutOfABillWithoutLinesStillStartsANewBill) {
    SalesWindow* w = open();
    tick();
    messages.answer({Answer::Yes, Answer::Yes});
    test::click(w->按钮_确认买单);
    EXPECT_EQ(messages.texts(), QStringList({kCheckOutQuestion, kPrintQuestion, kCheer}));
    // The second checkout runs in the same second, so the clock gives the same number again, and
    // it is taken; the new bill gets the -2 form instead.
    EXPECT_EQ(w->标签_销售单号->text(), "xs20240305954");
    // Again in the same second: the number shown is in use until the new one replaces it.
    messages.answer({Answer::Yes, Answer::Yes});
    test::click(w->按钮_确认买单);
    EXPECT_EQ(w->标签_销售单号->text(), "xs20240305954-2");
}

// A bill number that cannot be taken is none: the window says so and takes no line until 废弃
// starts a bill that has one.
TEST_F(SalesWindowTest, WithoutAFreeBillNumberNoLineIsTaken) {
    // The header table is renamed only while the window opens, so taking its bill number fails,
    // and it is put back at once so later writes work.
    addTwoProducts();
    exec("alter table 销售管理总模块 rename to 别名");
    SalesWindow* w = open();
    exec("alter table 别名 rename to 销售管理总模块");
    EXPECT_EQ(messages.shown, (std::vector<Shown>{{"生成销售单号失败，请点废弃重新开单！", 0x40,
                                                   kStandardTitle}}));
    EXPECT_EQ(w->标签_销售单号->text(), "");
    messages.clear();
    addLine(w, "sp1", "1");
    EXPECT_EQ(messages.texts(), QStringList({"加入销售单失败!"}));
    EXPECT_TRUE(rows("select * from 销售模块").isEmpty());

    // 废弃 answered Yes starts a new bill. addLine's tick has moved the clock, so the number is
    // xs20240305954, and the next line is stored under it.
    messages.answer(Answer::Yes);
    test::click(w->按钮_废弃);
    EXPECT_EQ(w->标签_销售单号->text(), "xs20240305954");
    addLine(w, "sp1", "1");
    EXPECT_EQ(rows("select 销售单号 from 销售模块"), QStringList({"xs20240305954"}));
}

// Each case makes one table refuse updates through a trigger. For 库存表 the refusal comes only at
// sp2, after sp1 was deducted, and sp1's stock is still expected back at 0|10, so no write of the
// checkout remains.
TEST_F(SalesWindowTest, AFailedCheckoutWritesNothingAndKeepsTheBill) {
    struct Case {
        const char* table;
        const char* when;
        QString message;
    };
    const Case cases[] = {
        {"销售模块", "", "数据库写入失败！"},
        {"销售管理总模块", "", "数据库写入失败！"},
        {"库存表", "when old.商品编号='sp2'", "扣减库存失败"},  // after sp1 was deducted
    };
    addTwoProducts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case starts from empty line and header tables with sp1 x 1 and sp2 x 2, a total of
        // 199 + 318 = 517.
        SalesWindow* w = openWithTwoLines();
        const QString bill = w->标签_销售单号->text();
        exec("insert into 销售管理总模块(编号,销售单号,状态)values(?,?,?)", {"xsz1", bill, "挂起"});
        exec(QString("create trigger refuse before update on %1 %2 begin "
                     "select raise(abort,'refused'); end")
                 .arg(c.table, c.when));
        messages.clear();
        messages.answer(Answer::Yes);
        test::click(w->按钮_确认买单);
        EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCheckOutQuestion, 0x24, kStandardTitle},
                                                      {c.message, 0x40, kStandardTitle}}));
        EXPECT_EQ(rows("select distinct 状态 from 销售模块"), QStringList({"未确认"}));
        EXPECT_EQ(rows("select 状态 from 销售管理总模块"), QStringList({"挂起"}));
        EXPECT_EQ(rows("select 销售出库,实际库存 from 库存表"), QStringList({"0|10", "0|10"}));
        EXPECT_EQ(w->标签_销售单号->text(), bill);
        EXPECT_EQ(w->超级列表框_销售单->rowCount(), 2);
        EXPECT_EQ(w->标签_总金额->text(), "517");
        // The trigger is dropped and the window deleted so the next case starts over.
        exec("drop trigger refuse");
        delete w;
    }
}

// A clerk's whole sale on the window: Enter alone from the code to the line, twice, then change
// and checkout; the stock and the lines show the sale.
TEST_F(SalesWindowTest, RoadOfOneSale) {
    // Enter alone moves focus from the code to the quantity, the discount and the subtotal. Enter
    // in the subtotal adds the line and returns to the code.
    addTwoProducts();
    SalesWindow* w = open();
    const QString bill = w->标签_销售单号->text();
    const std::pair<QString, QString> lines[] = {{"sp1", "2"}, {"sp2", "1"}};
    for (const auto& [code, quantity] : lines) {
        tick();
        typeInto(w->组合框_编号, code);
        test::pressEnter(w->组合框_编号);
        ASSERT_EQ(test::focused(), w->编辑框_数量);
        typeInto(w->编辑框_数量, quantity);
        test::pressEnter(w->编辑框_数量);
        ASSERT_EQ(test::focused(), w->组合框_折扣);
        test::pressEnter(w->组合框_折扣);
        ASSERT_EQ(test::focused(), w->编辑框_小计);
        test::pressEnter(w->编辑框_小计);
        // The next product's code is typed at once.
        ASSERT_EQ(test::focused(), w->组合框_编号);
    }
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 2);
    // sp1 x 2 at 199 plus sp2 x 1 at 159: 398 + 159 = 557.
    EXPECT_EQ(w->标签_总金额->text(), "557");
    // Fifteen controls on from the product code, the bill list one of them, Tab reaches 收款.
    for (int control = 0; control < 15; ++control) QTest::keyClick(test::focused(), Qt::Key_Tab);
    EXPECT_EQ(test::focused(), w->编辑框_收款);

    // 600 - 557 gives change of 43. The checkout is answered Yes and printing No, after which the
    // lines are 已买单 and the stock is deducted.
    messages.answer({Answer::Yes, Answer::No});
    typeInto(w->编辑框_收款, "600");
    test::pressEnter(w->编辑框_收款);
    EXPECT_EQ(messages.texts(), QStringList({"应找零：43元", kCheckOutQuestion, kPrintQuestion, kCheer}));
    EXPECT_EQ(rows("select 商品编号,数量,小计,状态,销售人员 from 销售模块 where 销售单号=?", {bill}),
              QStringList({"sp1|2|398|已买单|张三", "sp2|1|159|已买单|张三"}));
    EXPECT_EQ(rows("select 商品编号,销售出库,实际库存 from 库存表"),
              QStringList({"sp1|2|8", "sp2|1|9"}));
    EXPECT_NE(w->标签_销售单号->text(), bill);
    EXPECT_EQ(w->超级列表框_销售单->rowCount(), 0);
    // The next customer's first code is typed at once.
    EXPECT_EQ(test::focused(), w->组合框_编号);
}

TEST_F(SalesWindowTest, SuspendParksTheBillAndStartsANewOne) {
    // sp5 at 50, with quantities 2 and 1, makes 3 pieces and a total of 150.
    addProduct({"sp5", "m5", "b5", "k5", "A", "75", "红", "50"});
    struct Case {
        const char* name;
        int lines;           // of sp5, quantities 2 and then 1
        const char* answer;  // to "是否挂起！", "" when not asked
        const char* refuse;  // a trigger refusing the header, or ""
        std::vector<Shown> shown;
    };
    // The question, answered Yes, is the only message of a parked bill, which is what the parked
    // test below relies on.
    const Shown question = {"是否挂起！", 0x24, kStandardTitle};
    const Case cases[] = {
        {"empty bill", 0, "", "", {{"你还没有输入任何商品！", 0x40, kStandardTitle}}},
        {"answered No", 2, "No", "", {question}},
        {"header refused", 2, "Yes", "select raise(abort,'refused');",
         {question, {"挂起失败", 0x40, kStandardTitle}}},
        {"answered Yes", 2, "Yes", "", {question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from 销售模块");
        SalesWindow* w = open();
        const QString bill = w->标签_销售单号->text();
        for (int line = 0; line < c.lines; ++line) addLine(w, "sp5", line == 0 ? "2" : "1");
        // The trigger refuses the header insert, so the suspend fails with 挂起失败 and the bill stays
        // on the window.
        if (*c.refuse)
            exec(QString("create trigger refuse before insert on 销售管理总模块 begin %1 end")
                     .arg(c.refuse));
        typeInto(w->编辑框_收款, "200");
        // Ticked before the suspend, so the header's stamp is the one makeTimeStamp(clock) gives
        // afterwards.
        tick();
        messages.clear();
        if (*c.answer) messages.answer(QString(c.answer) == "Yes" ? Answer::Yes : Answer::No);
        test::click(w->按钮_挂起);
        EXPECT_EQ(messages.shown, c.shown);
        // The refused case also answers Yes but shows two messages, so it does not count as
        // parked.
        const bool parked = c.shown.size() == 1 && *c.answer == 'Y';
        EXPECT_EQ(rows("select 编号,销售日期,销售单号,总件数,销售总金额,销售人员,状态 from 销售管理总模块"),
                  parked ? QStringList({"xsz20240305" + store::makeTimeStamp(clock) + "|20240305" +
                                        store::makeTimeStamp(clock) + "|" + bill + "|3|150|张三|挂起"})
                         : QStringList());
        // A parked bill frees the window: a new number, no lines, no total, and the 收款 entry
        // cleared as well.
        if (parked) {
            EXPECT_EQ(w->标签_销售单号->text(), store::makeDocumentNumber(clock, "xs"));
            EXPECT_NE(w->标签_销售单号->text(), bill);
            EXPECT_EQ(w->分组框2->title(), w->标签_销售单号->text());
            EXPECT_EQ(w->超级列表框_销售单->rowCount(), 0);
            EXPECT_EQ(w->标签_总金额->text(), "");
            EXPECT_EQ(w->编辑框_收款->text(), "");
        } else {
            EXPECT_EQ(w->标签_销售单号->text(), bill);
            EXPECT_EQ(w->超级列表框_销售单->rowCount(), c.lines);
            EXPECT_EQ(w->标签_总金额->text(), c.lines ? "150" : "");
            EXPECT_EQ(w->编辑框_收款->text(), "200");
        }
        // Whether parked or not, the lines stay stored under the old bill number.
        EXPECT_EQ(rows("select count(*) from 销售模块 where 销售单号=?", {bill}),
                  QStringList({QString::number(c.lines)}));
        if (*c.refuse) exec("drop trigger refuse");
        // Headers are removed so that the next case's rows() sees only its own.
        exec("delete from 销售管理总模块");
        delete w;
    }
}

// Each case checks that abandoning touches only this bill's rows and that a refused delete keeps
// the lines and header together.
TEST_F(SalesWindowTest, AbandonDeletesTheBillAndStartsANewOne) {
    addTwoProducts();
    struct Case {
        const char* name;
        bool suspended;      // the bill was suspended and retrieved before
        Answer answer;
        const char* refuse;  // a trigger refusing a delete, or ""
        QString failure;     // the message after the question, "" for none
    };
    const Case cases[] = {
        {"answered No", true, Answer::No, "", ""},
        {"never suspended", false, Answer::Yes, "", ""},
        {"suspended", true, Answer::Yes, "", ""},
        {"header delete refused", true, Answer::Yes, "before delete on 销售管理总模块", "总模块删除失败"},
        {"line delete refused", true, Answer::Yes,
         "before delete on 销售模块 when old.商品编号='sp2'", "删除失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables, so the first 销售编号 read is this bill's sp1 line.
        SalesWindow* w = openWithTwoLines();
        const QString bill = w->标签_销售单号->text();
        // Another bill whose line shares a line id of this one.
        exec("insert into 销售模块(销售编号,销售单号,商品编号,数量)values(?,?,?,?)",
             {rows("select 销售编号 from 销售模块").first(), "xs-other", "sp1", "5"});
        // The other bill's line reuses that id, so the abandon must select lines by bill and not
        // by line id.
        exec("insert into 销售管理总模块(编号,销售单号,状态)values(?,?,?)", {"xsz", "xs-other", "挂起"});
        // Suspending writes a header and starts another bill; loading the bill back puts it on the
        // window with that header stored.
        if (c.suspended) {
            suspend(w);
            ASSERT_EQ(w->loadRetrievedBill(bill), sales::SalesWindow::Retrieval::Loaded);
        }
        if (*c.refuse)
            exec(QString("create trigger refuse %1 begin select raise(abort,'refused'); end")
                     .arg(c.refuse));
        // Abandon leaves change mode as it is.
        test::selectRow(w->超级列表框_销售单, 0);
        test::trigger(w->菜单项_修改);
        // The tick makes the bill that starts after the abandon differ from the abandoned one.
        tick();
        messages.clear();
        messages.answer(c.answer);
        test::click(w->按钮_废弃);

        std::vector<Shown> shown;
        shown.push_back({"是否废弃这张销售单！", 0x24, kStandardTitle});
        if (!c.failure.isEmpty()) shown.push_back({c.failure, 0x40, kStandardTitle});
        EXPECT_EQ(messages.shown, shown);
        const bool abandoned = c.answer == Answer::Yes && c.failure.isEmpty();
        // When the line delete is refused at sp2, the sp1 line is kept too: the bill still has
        // both lines.
        EXPECT_EQ(rows("select count(*) from 销售模块 where 销售单号=?", {bill}),
                  QStringList({abandoned ? "0" : "2"}));
        EXPECT_EQ(rows("select count(*) from 销售管理总模块 where 销售单号=?", {bill}),
                  QStringList({!abandoned && c.suspended ? "1" : "0"}));
        EXPECT_EQ(rows("select 商品编号,数量 from 销售模块 where 销售单号='xs-other'"),
                  QStringList({"sp1|5"}));
        EXPECT_EQ(rows("select count(*) from 销售管理总模块 where 销售单号='xs-other'"),
                  QStringList({"1"}));
        EXPECT_EQ(w->标签_销售单号->text(), abandoned ? store::makeDocumentNumber(clock, "xs") : bill);
        EXPECT_EQ(w->分组框2->title(), w->标签_销售单号->text());
        EXPECT_EQ(w->超级列表框_销售单->rowCount(), abandoned ? 0 : 2);
        if (abandoned) {
            EXPECT_EQ(test::focused(), w->组合框_编号);  // the next customer's first code
        }
        // Change mode entered before the abandon is still on, whether the bill was abandoned or
        // not.
        EXPECT_TRUE(w->按钮_修改->isVisible());
        if (*c.refuse) exec("drop trigger refuse");
        delete w;
    }
}

// The greeting (clerk and date) is renewed when a bill is paid or abandoned, as when the window
// opens; a suspend only parks the bill and leaves it as it was.
TEST_F(SalesWindowTest, ASuspendKeepsTheGreetingACheckoutAndAnAbandonRenewIt) {
    // Every action is crossed with each change that happens after the window opens; only a suspend
    // must keep the greeting shown at opening.
    addTwoProducts();
    const std::pair<const char*, std::function<void(SalesWindow*)>> actions[] = {
        {"suspend", [this](SalesWindow* w) { suspend(w); }},
        {"checkout",
         [this](SalesWindow* w) {
             messages.answer({Answer::Yes, Answer::No});
             test::click(w->按钮_确认买单);
         }},
        {"abandon",
         [this](SalesWindow* w) {
             messages.answer(Answer::Yes);
             test::click(w->按钮_废弃);
         }},
    };
    const QStringList opened = {"张三", "2024年3月5日星期二"};
    const struct {
        const char* name;
        std::function<void()> happen;
        QStringList renewed;  // the greeting as it is renewed then
    } meanwhile[] = {
        {"another clerk logged in", [this] { shell.currentUser = "李四"; },
         {"李四", "2024年3月5日星期二"}},
        {"past midnight", [this] { clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5))); },
         {"张三", "2024年3月6日星期三"}},
    };
    for (const auto& [action, act] : actions)
        for (const auto& change : meanwhile) {
            SCOPED_TRACE(std::string(action) + ", " + change.name);
            shell.currentUser = "张三";
            // Clerk and clock are put back each time, so every window opens with the same
            // greeting.
            clock.set(test::fixedMoment());
            SalesWindow* w = open();
            addLine(w, "sp1", "1");
            const QString bill = w->标签_销售单号->text();
            change.happen();
            act(w);
            // Every action here starts a new bill, so the greeting is checked after a bill has
            // ended.
            ASSERT_NE(w->标签_销售单号->text(), bill);  // the next bill started
            EXPECT_EQ(QStringList({w->标签_店员->text(), w->标签_时间->text()}),
                      std::string(action) == "suspend" ? opened : change.renewed);
            delete w;
            exec("delete from 销售模块");
            exec("delete from 销售管理总模块");
        }
}

// At one counter every action acts on the window's own bill: whatever the clerk does, in whatever
// order and whichever second, nothing is told as done elsewhere, and the window shows its bill
// as the file holds it.
TEST_F(SalesWindowTest, AtOneCounterNothingIsToldAsDoneElsewhere) {
    // Random steps on one window, seeded so every run takes the same path. After each step, the
    // window's lines and total must match the stored bill.
    addTwoProducts();
    SalesWindow* w = open();
    std::mt19937 random(2024);
    // A number from 0 to outOf - 1.
    const auto chance = [&](int outOf) { return int(random() % outOf); };
    const auto anyAnswer = [&] { return chance(2) ? Answer::Yes : Answer::No; };
    const auto anyRow = [&] {
        if (w->超级列表框_销售单->rowCount() == 0) return false;
        test::selectRow(w->超级列表框_销售单, chance(w->超级列表框_销售单->rowCount()));
        return true;
    };
    // The checkout question answered either way, the ticket question after a Yes.
    const auto scriptCheckout = [&] {
        // A Yes to the checkout leads to the print question, which is answered No. A No is the
        // only answer used.
        const Answer answer = anyAnswer();
        messages.answer(answer);
        if (answer == Answer::Yes) messages.answer(Answer::No);
    };
    const std::function<void()> actions[] = {
        [&] {
            lookUpCode(w, chance(2) ? "sp1" : "sp2");
            typeInto(w->编辑框_数量, QString::number(1 + chance(3)));
            test::pressEnter(w->编辑框_小计);
        },
        [&] {
            if (!anyRow()) return;
            test::trigger(w->菜单项_修改);
            typeInto(w->编辑框_数量, QString::number(1 + chance(3)));
            test::click(w->按钮_修改);
        },
        [&] {
            if (anyRow()) test::trigger(w->菜单项_删除);
        },
        [&] { test::click(w->按钮_重置); },
        [&] { lookUpCode(w, "sp9"); },
        [&] {
            // An answer is queued only when there are lines, since an empty bill is refused
            // without the question.
            if (w->超级列表框_销售单->rowCount() > 0) messages.answer(anyAnswer());
            test::click(w->按钮_挂起);
        },
        [&] {
            sales::RetrieveSuspendedWindow* retrieve = openRetrieve(w);
            ui::ListView* list = retrieve->超级列表框_取回挂起;
            // With nothing listed, the retrieve window is closed so the next step can open it
            // afresh.
            if (list->rowCount() == 0) return static_cast<void>(retrieve->close());
            test::selectRow(list, chance(list->rowCount()));
            test::click(retrieve->按钮_取回);
        },
        [&] {
            messages.answer(anyAnswer());
            test::click(w->按钮_废弃);
        },
        [&] {
            scriptCheckout();
            typeInto(w->编辑框_收款, "10000");
            test::pressEnter(w->编辑框_收款);
        },
        [&] {
            scriptCheckout();
            test::click(w->按钮_确认买单);
        },
    };
    // chance(3) is not 0 two times in three, and then any action may be picked. So a line is added
    // in about 1/3 + 2/3 x 1/10 = 0.4 of the steps.
    for (int step = 0; step < 400; ++step) {
        // A line is added more often than a bill ends, so that bills grow.
        const int action = chance(3) ? chance(std::size(actions)) : 0;
        SCOPED_TRACE("step " + std::to_string(step) + ", action " + std::to_string(action));
        // Half the steps tick, so some actions share a second with the last line or bill numbered.
        if (chance(2)) tick();
        messages.clear();
        actions[action]();
        // Deletes are flushed so a retrieve window closed by 取回 is gone before a later step looks
        // for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every queued answer must have been used. A question that was skipped, or asked where it
        // was not expected, stops the run.
        ASSERT_EQ(messages.unusedReplies(), 0u);
        for (const QString& told : messages.texts()) ASSERT_FALSE(told.contains("在其他地方"));
        const QString number = w->标签_销售单号->text();
        // The window's code|quantity list must match, line for line, the rows stored under the
        // number it shows.
        ASSERT_EQ(shownLines(w), rows("select 商品编号,数量 from 销售模块 where 销售单号=?", {number}));
        // The total shown must be the total of that bill as a fresh read of the file gives it.
        ASSERT_EQ(w->标签_总金额->text(), test::shownAsStored(db, number).total());
    }
}
