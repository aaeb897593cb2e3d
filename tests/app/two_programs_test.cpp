// Two programs on one file, as two counters on a shared file or the program started twice: each
// with its own connection, messages, shell and windows, both reading one stopped clock, so that
// every number either takes is made in the same second. Each keeps its own bill, receipt and
// product code, and a checkout pays its own bill alone.

#include "app/window_steps.h"
#include "receiving/receipt_list_window.h"
#include "receiving/stock_review.h"
#include "sales/sales_fixture.h"
#include "store/schema.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

using masterdata::CatalogueWindow;
using receiving::NewReceiptWindow;
using sales::SalesWindow;
using test::addInCatalogue;
using test::click;
using test::receive;
using test::typeInto;
using ui::Answer;

namespace {

const QString kNoSuchCode = QStringLiteral("你输入的编号不存在！");

// The other program: its own connection to the test's file, its messages, its shell and the
// host of its windows.
struct OtherProgram {
    OtherProgram(const QString& folder, const store::Clock& clock)
        : shell(db, messages, clock, folder) {
        if (!db.open(store::databaseFilePath(folder), store::kDatabaseUser, store::kDatabasePassword))
            ADD_FAILURE() << "second connection: " << db.lastError().toStdString();
        host.resize(800, 570);
        host.show();
        shell.mainWindow = &host;
        shell.currentUser = "李四";
    }
    ~OtherProgram() { EXPECT_EQ(messages.unusedReplies(), 0u) << "scripted answers left unused"; }

    store::Database db;
    test::ScriptedMessages messages;
    session::Shell shell;
    QWidget host;  // declared last, so its windows go before the shell they use
};

// What a window needs of the program it runs in.
struct Program {
    session::Shell& shell;
    test::ScriptedMessages& messages;
    QWidget* host;
};

}  // namespace

class TwoProgramsTest : public test::SalesTest {
protected:
    TwoProgramsTest() { addTwoProducts(); }

    template <typename Window>
    Window* openIn(Program& program, ui::Placement placement = ui::Placement::Centred) {
        auto* window = new Window(program.shell, program.host);
        ui::openHostedWindow(window, program.host, placement);
        return window;
    }

    static QString billOf(SalesWindow* w) { return w->标签_销售单号->text(); }
    void sell(SalesWindow* w, const QString& code) {
        lookUpCode(w, code);
        typeInto(w->编辑框_数量, "1");
        click(w->按钮_加入);
    }
    // 收款 with Enter, the checkout answered Yes and the ticket No; the change told.
    static QString pay(Program& program, SalesWindow* w, const QString& received) {
        program.messages.clear();
        program.messages.answer({Answer::Yes, Answer::No});
        typeInto(w->编辑框_收款, received);
        test::pressEnter(w->编辑框_收款);
        return program.messages.texts().value(0);
    }
    QStringList billLines() {
        return rows("select 销售单号,商品编号,状态 from 销售模块 order by 商品编号");
    }
    QStringList stock() { return rows("select 商品编号,销售出库,实际库存 from 库存表"); }

    NewReceiptWindow* openNewReceipt(Program& program) {
        auto* list = openIn<receiving::ReceiptListWindow>(program, ui::Placement::TopLeft);
        test::trigger(list->菜单项_新增入库);
        return list->findChild<NewReceiptWindow*>();
    }
    OtherProgram other{folder.path(), clock};
    Program first{shell, messages, mainWindow.get()};
    Program second{other.shell, other.messages, &other.host};

public:
    // Each road leaves the first program's window with sp1 on its bill and the second's with sp2,
    // neither paid.
    using Windows = std::pair<SalesWindow*, SalesWindow*>;

    // Opened in one second, both windows propose one number: the second program's first line
    // finds it stored and takes the next.
    Windows windowsOpenedInOneSecond() {
        SalesWindow* a = openIn<SalesWindow>(first);
        SalesWindow* b = openIn<SalesWindow>(second);
        EXPECT_EQ(billOf(a), billOf(b));
        sell(a, "sp1");
        sell(b, "sp2");
        return {a, b};
    }

    // The first window's only line deleted again frees its number; the other program stores it,
    // and the first window's next line takes another.
    Windows linesDeletedAgain() {
        SalesWindow* a = openIn<SalesWindow>(first);
        SalesWindow* b = openIn<SalesWindow>(second);
        sell(a, "sp1");
        test::selectRow(a->超级列表框_销售单, 0);
        test::trigger(a->菜单项_删除);
        EXPECT_EQ(a->超级列表框_销售单->rowCount(), 0);
        sell(b, "sp2");
        sell(a, "sp1");
        return {a, b};
    }

    // After a suspend the first window proposes the number the other program then stores; the
    // bill it retrieves stays its own.
    Windows retrievedBill() {
        SalesWindow* a = openIn<SalesWindow>(first);
        sell(a, "sp1");
        const QString suspended = billOf(a);
        suspend(a);
        SalesWindow* b = openIn<SalesWindow>(second);
        EXPECT_EQ(billOf(b), billOf(a));
        sell(b, "sp2");
        sales::RetrieveSuspendedWindow* retrieve = openRetrieve(a);
        test::selectRow(retrieve->超级列表框_取回挂起, 0);
        click(retrieve->按钮_取回);
        EXPECT_EQ(billOf(a), suspended);
        return {a, b};
    }

    // A window with nothing stored shows, pays and abandons nothing of the bill the other
    // program stored under the number it shows.
    Windows emptyBillOnAStoredNumber() {
        SalesWindow* a = openIn<SalesWindow>(first);
        SalesWindow* b = openIn<SalesWindow>(second);
        sell(b, "sp2");
        EXPECT_EQ(billOf(a), billOf(b));
        click(a->按钮_重置);
        EXPECT_EQ(a->标签_总金额->text(), "");
        messages.answer({Answer::Yes, Answer::No});
        click(a->按钮_确认买单);
        messages.answer(Answer::Yes);
        click(a->按钮_废弃);
        EXPECT_EQ(billLines(), QStringList({billOf(b) + "|sp2|未确认"}));
        EXPECT_EQ(stock(), QStringList({"sp1|0|10", "sp2|0|10"}));
        sell(a, "sp1");
        return {a, b};
    }
};

namespace {

struct Road {
    const char* name;
    TwoProgramsTest::Windows (TwoProgramsTest::*windows)();
};
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

const Road kRoads[] = {
    {"both windows opened in one second", &TwoProgramsTest::windowsOpenedInOneSecond},
    {"a bill whose line was deleted again", &TwoProgramsTest::linesDeletedAgain},
    {"a retrieved bill", &TwoProgramsTest::retrievedBill},
    {"a checkout and an abandon with nothing stored", &TwoProgramsTest::emptyBillOnAStoredNumber},
};

}  // namespace

class TwoCountersTest : public TwoProgramsTest, public ::testing::WithParamInterface<Road> {};

TEST_P(TwoCountersTest, EachKeepsItsOwnBillAndACheckoutPaysItsOwn) {
    const auto [a, b] = (this->*GetParam().windows)();
    const QString billA = billOf(a);
    const QString billB = billOf(b);
    EXPECT_NE(billA, billB);
    // Each window shows the number its line went under, over its list too, and that line alone.
    for (const auto& [w, line, total] : {std::tuple{a, billA + "|sp1|未确认", "199"},
                                         std::tuple{b, billB + "|sp2|未确认", "159"}}) {
        EXPECT_EQ(w->分组框2->title(), billOf(w));
        EXPECT_EQ(w->超级列表框_销售单->rowCount(), 1);
        EXPECT_EQ(w->标签_总金额->text(), total);
        EXPECT_TRUE(billLines().contains(line)) << line.toStdString();
    }
    EXPECT_EQ(rows("select count(distinct 销售编号) from 销售模块"), QStringList({"2"}));

    EXPECT_EQ(pay(first, a, "200"), "应找零：1元");
    EXPECT_EQ(billLines(), QStringList({billA + "|sp1|已买单", billB + "|sp2|未确认"}));
    EXPECT_EQ(stock(), QStringList({"sp1|1|9", "sp2|0|10"}));
    EXPECT_EQ(pay(second, b, "200"), "应找零：41元");
    EXPECT_EQ(billLines(), QStringList({billA + "|sp1|已买单", billB + "|sp2|已买单"}));
    EXPECT_EQ(stock(), QStringList({"sp1|1|9", "sp2|1|9"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, TwoCountersTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return "road" + std::to_string(info.index);
                         });

TEST_F(TwoProgramsTest, TwoNewReceiptsOpenedInOneSecondKeepTheirOwnLinesAndHeaders) {
    NewReceiptWindow* a = openNewReceipt(first);
    NewReceiptWindow* b = openNewReceipt(second);
    EXPECT_EQ(a->receiptNumber(), b->receiptNumber());
    receive(a, "sp1", "2");
    receive(b, "sp2", "3");
    const QString receiptA = a->receiptNumber();
    const QString receiptB = b->receiptNumber();
    EXPECT_NE(receiptA, receiptB);
    for (NewReceiptWindow* r : {a, b}) EXPECT_EQ(r->超级列表框_入库信息->rowCount(), 1);
    EXPECT_EQ(rows("select 入库单号,商品编号,商品数量 from 入库管理模块 order by 商品编号"),
              QStringList({receiptA + "|sp1|2", receiptB + "|sp2|3"}));
    EXPECT_EQ(a->标签_总数->text(), "2");
    EXPECT_EQ(b->标签_总数->text(), "3");
    EXPECT_EQ(rows("select count(distinct 入库编号) from 入库管理模块"), QStringList({"2"}));

    for (NewReceiptWindow* r : {a, b}) click(r->按钮_提交表单);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows("select 入库单编号,商品总件数 from 入库管理总模块 order by 商品总件数"),
              QStringList({receiptA + "|2", receiptB + "|3"}));
    EXPECT_EQ(rows("select count(distinct ID) from 入库管理总模块"), QStringList({"2"}));
    // The review of one receipt moves its own line alone.
    EXPECT_TRUE(reviewReceiptStock(db, receiptB, receiving::ReviewMode::Review).done);
    EXPECT_EQ(rows("select 商品编号,实际库存 from 库存表"), QStringList({"sp1|10", "sp2|13"}));
    EXPECT_EQ(rows("select 入库单号,状态 from 入库管理模块 order by 商品编号"),
              QStringList({receiptA + "|未入库", receiptB + "|已入库"}));
}

TEST_F(TwoProgramsTest, TwoCataloguesProposingOneCodeAddTwoProducts) {
    auto* a = openIn<CatalogueWindow>(first, ui::Placement::TopLeft);
    auto* b = openIn<CatalogueWindow>(second, ui::Placement::TopLeft);
    const QString proposed = a->编辑框_编号->text();
    EXPECT_EQ(b->编辑框_编号->text(), proposed);
    addInCatalogue(a, "m8");
    addInCatalogue(b, "m9");
    EXPECT_EQ(other.messages.texts(), QStringList({"商品资料添加成功！"}));
    const QStringList added = rows("select 编号 from 商品资料 where 助记码 in ('m8','m9') order by 助记码");
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0], proposed);
    EXPECT_NE(added[1], proposed);
    EXPECT_EQ(rows("select 商品编号 from 库存表 where 助记码 in ('m8','m9') order by 助记码"), added);
    // A code typed over the proposal keeps its refusal when the other program stored it.
    other.messages.clear();
    typeInto(b->编辑框_编号, proposed);
    addInCatalogue(b, "m7");
    EXPECT_EQ(other.messages.shown,
              std::vector<test::Shown>(
                  {{"你所填写商品编号已经存在，请重新输入！", 0x10, test::kRemindYou}}));
}

// One suspended bill retrieved at both counters. A write at one acts only on the bill exactly as
// its clerk sees it: once the other counter has paid, abandoned or changed it, the write is
// refused and told, and the books (lines, headers, stock, the kept sales sums) stay as they were.
class OneBillAtTwoCountersTest : public TwoProgramsTest {
protected:
    OneBillAtTwoCountersTest() { addProduct({"sp3", "m3", "b3", "k3", "C", "85", "白", "99"}); }

    // The products, a piece each, suspended at the first counter, then retrieved there and at the
    // second.
    void retrieveAtBoth(const QStringList& codes) {
        exec("delete from 销售模块");
        exec("delete from 销售管理总模块");
        exec("update 库存表 set 销售出库='0',实际库存='10'");
        a = openIn<SalesWindow>(first);
        for (const QString& code : codes) sell(a, code);
        bill = billOf(a);
        suspend(a);
        b = openIn<SalesWindow>(second);
        for (SalesWindow* w : {a, b}) {
            sales::RetrieveSuspendedWindow* retrieve = openRetrieve(w);
            ASSERT_NE(retrieve, nullptr);
            test::selectRow(retrieve->超级列表框_取回挂起, 0);
            click(retrieve->按钮_取回);
            ASSERT_EQ(billOf(w), bill);
        }
        other.messages.clear();
    }
    void closeBoth() {
        for (SalesWindow* w : {a, b}) delete w;
    }

    QStringList theBooks() {
        QStringList books = rows("select rowid,销售单号,商品编号,数量,小计,状态 from 销售模块 order by rowid") +
                            rows("select 销售单号,总件数,销售总金额,状态 from 销售管理总模块") + stock();
        for (const char* sums : {"销售日汇总", "销售月单品汇总", "销售年单品汇总", "销售异日单品汇总"})
            books += rows(QString("select * from %1").arg(sums));
        return books;
    }

    static void changeLine(SalesWindow* w, int row, const QString& quantity) {
        test::selectRow(w->超级列表框_销售单, row);
        test::trigger(w->菜单项_修改);
        typeInto(w->编辑框_数量, quantity);
        click(w->按钮_修改);
    }
    static void deleteLine(SalesWindow* w, int row) {
        test::selectRow(w->超级列表框_销售单, row);
        test::trigger(w->菜单项_删除);
    }
    static void receive(SalesWindow* w, const QString& received) {
        typeInto(w->编辑框_收款, received);
        test::pressEnter(w->编辑框_收款);
    }
    static void abandon(test::ScriptedMessages& messages, SalesWindow* w) {
        messages.answer(Answer::Yes);
        click(w->按钮_废弃);
    }
    // A code the catalogue does not hold, added with 加入 without a lookup.
    static void addUnknownCode(SalesWindow* w) {
        typeInto(w->组合框_编号, "sp9");
        typeInto(w->编辑框_数量, "1");
        click(w->按钮_加入);
    }
    // The bill gone, the window shows the next one, empty.
    void expectNextBill(SalesWindow* w) {
        EXPECT_NE(billOf(w), bill);
        EXPECT_EQ(w->分组框2->title(), billOf(w));
        EXPECT_EQ(w->超级列表框_销售单->rowCount(), 0);
        EXPECT_EQ(w->标签_总金额->text(), "");
        EXPECT_EQ(w->编辑框_收款->text(), "");
        EXPECT_EQ(w->标签_找零->text(), "");
        EXPECT_TRUE(w->按钮_加入->isVisible());
    }
    void sellPieces(SalesWindow* w, const QString& code, const QString& quantity) {
        lookUpCode(w, code);
        typeInto(w->编辑框_数量, quantity);
        click(w->按钮_加入);
    }

    SalesWindow* a = nullptr;
    SalesWindow* b = nullptr;
    QString bill;
};

// Paid or abandoned at the first counter, the bill is told gone at the second, whatever it
// writes, and the second starts the next bill, keeping the line its clerk was typing.
TEST_F(OneBillAtTwoCountersTest, ABillPaidOrAbandonedAtOneIsGoneAtTheOther) {
    const std::pair<const char*, std::function<void()>> elsewhere[] = {
        {"paid", [this] { EXPECT_EQ(pay(first, a, "200"), "应找零：1元"); }},
        {"abandoned", [this] { abandon(messages, a); }},
    };
    const struct {
        const char* name;
        std::function<void(SalesWindow*)> act;
        QStringList toldFirst;  // before the bill is found gone
        QStringList entry;      // code and quantity kept for the next bill
    } writes[] = {
        {"收款 with Enter", [](SalesWindow* w) { receive(w, "200"); }, {}, {"", ""}},
        {"确认买单", [](SalesWindow* w) { click(w->按钮_确认买单); }, {}, {"", ""}},
        {"a line added", [this](SalesWindow* w) { sell(w, "sp2"); }, {}, {"sp2", "1"}},
        {"a line changed", [](SalesWindow* w) { changeLine(w, 0, "2"); }, {}, {"sp1", "2"}},
        {"a line deleted", [](SalesWindow* w) { deleteLine(w, 0); }, {}, {"", ""}},
        {"挂起", [](SalesWindow* w) { click(w->按钮_挂起); }, {}, {"", ""}},
        {"废弃", [this](SalesWindow* w) { abandon(other.messages, w); }, {"是否废弃这张销售单！"}, {"", ""}},
        {"重置", [](SalesWindow* w) { click(w->按钮_重置); }, {}, {"", ""}},
        {"a code not found, by Enter", [this](SalesWindow* w) { lookUpCode(w, "sp9"); },
         {kNoSuchCode}, {"", ""}},
        {"a code not found, by 加入", [](SalesWindow* w) { addUnknownCode(w); }, {kNoSuchCode},
         {"", ""}},
    };
    for (const auto& [change, act] : elsewhere)
        for (const auto& write : writes) {
            SCOPED_TRACE(std::string(change) + " at the first counter, then " + write.name +
                         " at the second");
            retrieveAtBoth({"sp1"});
            act();
            const QStringList books = theBooks();
            EXPECT_EQ(stock(), QStringList({QString(change) == "paid" ? "sp1|1|9" : "sp1|0|10",
                                            "sp2|0|10", "sp3|0|10"}));
            write.act(b);
            EXPECT_EQ(other.messages.texts(), write.toldFirst + QStringList{sales::kBillGoneElsewhere});
            EXPECT_EQ(theBooks(), books);
            expectNextBill(b);
            EXPECT_EQ(QStringList({b->组合框_编号->currentText(), b->编辑框_数量->text()}), write.entry);
            closeBoth();
        }
}

// The retrieve list at the second counter was filled before the first paid or abandoned the bill:
// chosen there, the bill is told gone, drops from the list, and the window keeps its own bill.
TEST_F(OneBillAtTwoCountersTest, ABillPaidOrAbandonedAtOneIsToldGoneFromTheRetrieveListAtTheOther) {
    const std::pair<const char*, std::function<void()>> elsewhere[] = {
        {"paid", [this] { EXPECT_EQ(pay(first, a, "200"), "应找零：1元"); }},
        {"abandoned", [this] { abandon(messages, a); }},
    };
    for (const auto& [change, act] : elsewhere) {
        SCOPED_TRACE(change);
        // The second counter lists the bill suspended at the first, beside a bill of its own.
        exec("delete from 销售模块");
        exec("delete from 销售管理总模块");
        a = openIn<SalesWindow>(first);
        sell(a, "sp1");
        bill = billOf(a);
        suspend(a);
        b = openIn<SalesWindow>(second);
        sell(b, "sp2");
        const QString ownBill = billOf(b);
        QPointer<sales::RetrieveSuspendedWindow> list = openRetrieve(b);
        ASSERT_EQ(list->超级列表框_取回挂起->rowCount(), 1);
        sales::RetrieveSuspendedWindow* atFirst = openRetrieve(a);
        test::selectRow(atFirst->超级列表框_取回挂起, 0);
        click(atFirst->按钮_取回);
        act();
        const QStringList books = theBooks();
        other.messages.clear();
        test::selectRow(list->超级列表框_取回挂起, 0);
        click(list->按钮_取回);
        EXPECT_EQ(other.messages.texts(), QStringList{sales::kBillGoneElsewhere});
        ASSERT_FALSE(list.isNull());
        EXPECT_EQ(list->超级列表框_取回挂起->rowCount(), 0);
        EXPECT_EQ(billOf(b), ownBill);
        EXPECT_EQ(shownLines(b), QStringList{"sp2|1"});
        EXPECT_EQ(theBooks(), books);
        closeBoth();
    }
}

// Changed at the first counter, the bill is still open: the second counter's write is refused
// as changed elsewhere, and its window shows the bill as it now stands, with the change it told
// cleared, for the clerk to look and act again; the same action then takes what is shown.
TEST_F(OneBillAtTwoCountersTest, ABillChangedAtOneIsShownAsItStandsAtTheOther) {
    using Elsewhere = std::function<void()>;
    using Write = std::function<void(SalesWindow*, const Elsewhere&)>;
    using Act = std::function<void(SalesWindow*)>;
    const auto afterIt = [](Act act) -> Write {
        return [act](SalesWindow* w, const Elsewhere& elsewhere) {
            elsewhere();
            act(w);
        };
    };
    const auto whileAsked = [this](Act act) -> Write {
        return [this, act](SalesWindow* w, const Elsewhere& elsewhere) {
            other.messages.answer(Answer::Yes, elsewhere);
            act(w);
        };
    };
    // The sp2 line deleted and sp3 added: the new line takes the deleted one's row key.
    const Elsewhere reuseRowKey = [this] {
        const QStringList key = rows("select rowid from 销售模块 where 商品编号='sp2'");
        deleteLine(a, 1);
        sell(a, "sp3");
        EXPECT_EQ(rows("select rowid from 销售模块 where 商品编号='sp3'"), key);
    };
    // The sp2 line deleted and stored again in the same second, dated a day earlier: its row
    // key and line id come back as they were.
    const Elsewhere storeLastLineAgain = [this] {
        const QString keyAndId = "select rowid,销售编号 from 销售模块 where 商品编号='sp2'";
        const QStringList before = rows(keyAndId);
        deleteLine(a, 1);
        a->日期框1->setDate(a->日期框1->date().addDays(-1));
        sell(a, "sp2");
        EXPECT_EQ(rows(keyAndId), before);
    };
    const Elsewhere addSp3 = [this] { sell(a, "sp3"); };
    const struct {
        const char* name;
        QStringList retrieved;
        Elsewhere elsewhere;  // at the first counter
        Write write;          // at the second, with `elsewhere` before it or while it asks
        QStringList told;
        QStringList shownAfter;
        QString totalAfter;
        QString receivedAgain, changeTold;  // a second 收款, paying the bill as shown
    } cases[] = {
        {"修改 over a row key reused", {"sp1", "sp2"}, reuseRowKey,
         afterIt([](SalesWindow* w) { changeLine(w, 1, "2"); }), {sales::kBillChangedElsewhere},
         {"sp1|1", "sp3|1"}, "298", {}, {}},
        {"删除 over a row key reused", {"sp1", "sp2"}, reuseRowKey,
         afterIt([](SalesWindow* w) { deleteLine(w, 1); }), {sales::kBillChangedElsewhere},
         {"sp1|1", "sp3|1"}, "298", {}, {}},
        {"确认买单 over a row key reused", {"sp1", "sp2"}, reuseRowKey,
         afterIt([](SalesWindow* w) { click(w->按钮_确认买单); }), {sales::kBillChangedElsewhere},
         {"sp1|1", "sp3|1"}, "298", "300", "应找零：2元"},
        {"收款 after an amount changed", {"sp1", "sp2"}, [this] { changeLine(a, 0, "2"); },
         afterIt([](SalesWindow* w) { receive(w, "600"); }), {sales::kBillChangedElsewhere},
         {"sp1|2", "sp2|1"}, "557", "600", "应找零：43元"},
        {"废弃 answered after a line was added", {"sp1"}, [this] { sell(a, "sp3"); },
         whileAsked([](SalesWindow* w) { click(w->按钮_废弃); }),
         {"是否废弃这张销售单！", sales::kBillChangedElsewhere}, {"sp1|1", "sp3|1"}, "298", {}, {}},
        {"重置 after a line was added", {"sp1"}, addSp3,
         afterIt([](SalesWindow* w) { click(w->按钮_重置); }), {sales::kBillChangedElsewhere},
         {"sp1|1", "sp3|1"}, "298", "300", "应找零：2元"},
        {"a code not found by Enter after a line was added", {"sp1"}, addSp3,
         afterIt([this](SalesWindow* w) { lookUpCode(w, "sp9"); }),
         {kNoSuchCode, sales::kBillChangedElsewhere}, {"sp1|1", "sp3|1"}, "298", "300", "应找零：2元"},
        {"a code not found by 加入 after a line was added", {"sp1"}, addSp3,
         afterIt([](SalesWindow* w) { addUnknownCode(w); }),
         {kNoSuchCode, sales::kBillChangedElsewhere}, {"sp1|1", "sp3|1"}, "298", "300", "应找零：2元"},
        {"收款 after the last line was stored again in its second", {"sp1", "sp2"},
         storeLastLineAgain, afterIt([](SalesWindow* w) { receive(w, "400"); }),
         {sales::kBillChangedElsewhere}, {"sp1|1", "sp2|1"}, "358", "400", "应找零：42元"},
        {"收款 answered after a line was added", {"sp1"}, [this] { sellPieces(a, "sp1", "2"); },
         whileAsked([](SalesWindow* w) { receive(w, "1000"); }),
         {"应找零：801元", "是否确认买单！", sales::kBillChangedElsewhere}, {"sp1|1", "sp1|2"}, "597",
         "1000", "应找零：403元"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        retrieveAtBoth(c.retrieved);
        QStringList books;
        c.write(b, [&] {
            c.elsewhere();
            books = theBooks();
        });
        EXPECT_EQ(other.messages.texts(), c.told);
        EXPECT_EQ(theBooks(), books);
        EXPECT_EQ(billOf(b), bill);
        EXPECT_EQ(shownLines(b), c.shownAfter);
        EXPECT_EQ(shownLines(a), c.shownAfter);
        EXPECT_EQ(b->标签_总金额->text(), c.totalAfter);
        EXPECT_EQ(b->标签_找零->text(), "");
        EXPECT_TRUE(b->按钮_加入->isVisible());
        if (!c.receivedAgain.isEmpty()) {
            EXPECT_EQ(pay(second, b, c.receivedAgain), c.changeTold);
            EXPECT_EQ(rows("select distinct 状态 from 销售模块"), QStringList({"已买单"}));
            EXPECT_EQ(rows("select sum(销售出库) from 库存表"),
                      rows("select sum(数量) from 销售模块"));
        }
        closeBoth();
    }
}

// Every line deleted at the first counter, the bill is still open under its header: each write at
// the second is told the change and shows the bill empty, still its own and still suspended.
TEST_F(OneBillAtTwoCountersTest, ABillEmptiedAtOneStaysOpenAtTheOther) {
    const struct {
        const char* name;
        std::function<void(SalesWindow*)> act;
        QStringList toldFirst;
    } writes[] = {
        {"a line added", [this](SalesWindow* w) { sell(w, "sp3"); }, {}},
        {"a line changed", [](SalesWindow* w) { changeLine(w, 0, "2"); }, {}},
        {"a line deleted", [](SalesWindow* w) { deleteLine(w, 0); }, {}},
        {"挂起", [](SalesWindow* w) { click(w->按钮_挂起); }, {}},
        {"废弃", [this](SalesWindow* w) { abandon(other.messages, w); }, {"是否废弃这张销售单！"}},
        {"收款 with Enter", [](SalesWindow* w) { receive(w, "400"); }, {}},
        {"确认买单", [](SalesWindow* w) { click(w->按钮_确认买单); }, {}},
        {"重置", [](SalesWindow* w) { click(w->按钮_重置); }, {}},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        retrieveAtBoth({"sp1", "sp2"});
        for (int line = 0; line < 2; ++line) deleteLine(a, 0);
        const QStringList books = theBooks();
        write.act(b);
        EXPECT_EQ(other.messages.texts(), write.toldFirst + QStringList{sales::kBillChangedElsewhere});
        EXPECT_EQ(theBooks(), books);
        EXPECT_EQ(rows("select 状态 from 销售管理总模块 where 销售单号=?", {bill}), QStringList({"挂起"}));
        EXPECT_EQ(billOf(b), bill);
        EXPECT_EQ(b->分组框2->title(), bill);
        EXPECT_EQ(shownLines(b), QStringList());
        EXPECT_EQ(b->标签_总金额->text(), "");
        EXPECT_TRUE(b->按钮_加入->isVisible());
        closeBoth();
    }
}

// Both counters show the bill emptied at the first; abandoned there, it is gone at the second,
// which stores nothing under its number.
TEST_F(OneBillAtTwoCountersTest, AnEmptiedBillAbandonedAtOneTakesNothingAtTheOther) {
    const std::pair<const char*, std::function<void(SalesWindow*)>> writes[] = {
        {"a line added", [this](SalesWindow* w) { sell(w, "sp3"); }},
        {"收款 with Enter", [](SalesWindow* w) { receive(w, "0"); }},
        {"确认买单", [](SalesWindow* w) { click(w->按钮_确认买单); }},
        {"重置", [](SalesWindow* w) { click(w->按钮_重置); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        retrieveAtBoth({"sp1"});
        deleteLine(a, 0);
        click(b->按钮_重置);
        ASSERT_EQ(other.messages.texts(), QStringList({sales::kBillChangedElsewhere}));
        ASSERT_EQ(shownLines(b), QStringList());
        other.messages.clear();
        abandon(messages, a);
        const QStringList books = theBooks();
        write(b);
        EXPECT_EQ(other.messages.texts(), QStringList({sales::kBillGoneElsewhere}));
        EXPECT_EQ(theBooks(), books);
        EXPECT_EQ(rows("select count(*) from 销售模块 where 销售单号=?", {bill}), QStringList({"0"}));
        expectNextBill(b);
        closeBoth();
    }
}

// While the change stands told at the second counter, the first changes, abandons or pays the
// bill: the second is told so, and asked no checkout question on the bill its clerk was shown.
TEST_F(OneBillAtTwoCountersTest, NoCheckoutQuestionOnABillChangedWhileTheChangeIsCounted) {
    const struct {
        const char* name;
        std::function<void()> elsewhere;
        QString told;
    } cases[] = {
        {"a line added", [this] { sell(a, "sp3"); }, sales::kBillChangedElsewhere},
        {"a line changed", [this] { changeLine(a, 0, "2"); }, sales::kBillChangedElsewhere},
        {"a line deleted", [this] { deleteLine(a, 0); }, sales::kBillChangedElsewhere},
        {"abandoned", [this] { abandon(messages, a); }, sales::kBillGoneElsewhere},
        {"paid", [this] { pay(first, a, "400"); }, sales::kBillGoneElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        retrieveAtBoth({"sp1", "sp2"});
        QStringList books;
        other.messages.whileShown("应找零：42元", [&] {
            c.elsewhere();
            books = theBooks();
        });
        receive(b, "400");
        EXPECT_EQ(other.messages.texts(), QStringList({"应找零：42元", c.told}));
        EXPECT_EQ(theBooks(), books);
        EXPECT_EQ(b->标签_找零->text(), "");
        if (c.told == sales::kBillChangedElsewhere) {
            EXPECT_EQ(billOf(b), bill);
            EXPECT_EQ(shownLines(b), shownLines(a));
        } else {
            expectNextBill(b);
        }
        closeBoth();
    }
}
