// Every write the program makes, while another program holds the file: a lock shorter than the
// wait is waited out and the action succeeds; a longer one gives the action's own failure and
// leaves the file as it was. Every read a user sees, under a lock longer than the wait, is told
// as the failure it is, never as "not found", a wrong password or an empty list.

#include "app/login_window.h"
#include "app/shop_windows_fixture.h"
#include "masterdata/catalogue_window.h"
#include "masterdata/change_password_window.h"
#include "masterdata/settings_window.h"
#include "receiving/add_product_window.h"
#include "receiving/line_change_window.h"
#include "receiving/new_receipt_window.h"
#include "receiving/receipt_list_window.h"
#include "receiving/receipt_query_window.h"
#include "receiving/review_window.h"
#include "reports/sales_statistics_window.h"
#include "reports/stock_query_window.h"
#include "sales/retrieve_suspended_window.h"
#include "sales/sales_window.h"
#include "session/password_digest.h"
#include "store/schema.h"
#include "support/child_roles.h"
#include "support/fixture.h"
#include "ui/list_view.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

using ui::Answer;

namespace {

// What the user does and is told: the messages of the action on success and on failure.
struct WriteAction {
    std::function<void()> prepare;  // the windows and rows the action starts from
    // Runs while the other program's hold is in place; only the messages it raises are compared,
    // so the windows and rows it needs must already exist.
    std::function<void()> act;
    // The exact list, in order, of texts shown when the hold ends before the wait does; an empty
    // list means the action says nothing when it succeeds.
    QStringList succeeded;
    // The exact list shown when the hold outlasts the wait; some actions show more than one
    // message, so both the order and the count of entries matter.
    QStringList failed;
    // How the long hold keeps the file: an action that refuses to write on a read it could not
    // make meets its write's own failure only under a hold that lets others read.
    test::Lock longHold = test::Lock::Exclusive;
};

// One test parameter: a key into actions() and whether the hold lasts past the busy timeout.
struct LockCase {
    const char* action;
    bool outlastsTheWait;
};
// Found by argument-dependent lookup because it shares the anonymous namespace with LockCase, so
// failure output names the case instead of dumping raw bytes.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.action << (c.outlastsTheWait ? " under a long lock" : " under a short lock");
}

// What the user does that reads, and what else shows that nothing was taken for no answer.
struct ReadAction {
    std::function<void()> prepare;
    std::function<void()> act;
    // Runs after the hold is released, so it may read the file and the windows freely.
    std::function<void()> check = [] {};
    // Each entry queues one Yes answer before the action runs, and these texts are expected ahead
    // of kReadFailed in the message list.
    QStringList askedFirst = {};  // the action's question, answered Yes, before it reads
};

// The one text every read test expects after its questions; it also opens or follows several of
// the write failures.
const QString kReadFailed = QStringLiteral("读取数据失败！");

}  // namespace

// Uses the fixture's windows, message recorder, db connection and folder; the parameter picks one
// entry of actions() and the length of the hold.
class LockedFileTest : public ShopWindowsFixture, public ::testing::WithParamInterface<LockCase> {
protected:
    // Rebuilt on each call, and its lambdas capture this by reference, so the map is only usable
    // while the test object lives; checkout's lambda reads GetParam() at run time.
    std::map<std::string, WriteAction> actions() {
        return {
            {"product add",
             {[&] {
                  catalogue = openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft);
                  // Walks an initializer list of pairs whose first member takes its type from the
                  // first entry, so all four must be the same kind of edit box.
                  for (auto [edit, text] : {std::pair{catalogue->编辑框_助记码, "m2"},
                                            {catalogue->编辑框_款号, "k2"},
                                            {catalogue->编辑框_品名, "内裤"},
                                            {catalogue->编辑框_库存, "5"}})
                      test::typeInto(edit, text);
              },
              [&] { test::click(catalogue->按钮_添加); },
              {"商品资料添加成功！"},
              {"商品资料添加失败！"}}},
            {"product change",
             {[&] {
                  catalogue = openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft);
                  test::selectRow(catalogue->超级列表框_商品资料, 0);
                  test::trigger(catalogue->菜单项_修改);
                  test::typeInto(catalogue->编辑框_品名, "新品名");
              },
              [&] {
                  // The Yes is queued before the click because the confirmation question is asked
                  // inside the click; it is consumed by that question in both the short and the
                  // long case.
                  messages.answer(Answer::Yes);
                  test::click(catalogue->按钮_确认修改);
              },
              {"是否确认修改商品资料！是：修改！否：返回！", "商品资料修改成功！"},
              {"是否确认修改商品资料！是：修改！否：返回！", "商品资料修改失败！"}}},
            {"product delete",
             {[&] {
                  catalogue = openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft);
                  test::selectRow(catalogue->超级列表框_商品资料, 0);
              },
              [&] {
                  // Both expected lists begin with the delete question, so exactly one queued
                  // answer is used before the write is tried.
                  messages.answer(Answer::Yes);
                  test::click(catalogue->按钮_删除);
              },
              {"是否删除该条商品资料？", "删除商品资料成功！"},
              {"是否删除该条商品资料？", "删除商品资料失败！"}}},
            {"settings list",
             {[&] {
                  // Opens the settings window without a placement argument, unlike the catalogue.
                  settings = openWindow<masterdata::SettingsWindow>();
                  test::typeInto(settings->组合框_品牌, "爱慕");
              },
              [&] { test::click(settings->按钮_品牌增加); },
              {"添加成功！"},
              {"增加品牌失败！"}}},
            {"user add",
             {[&] {
                  settings = openWindow<masterdata::SettingsWindow>();
                  // The user name and the two password boxes; the second and third get the same
                  // text so the add is not refused before any write.
                  test::typeInto(settings->编辑框1, "u2");
                  test::typeInto(settings->编辑框2, "pw");
                  test::typeInto(settings->编辑框3, "pw");
              },
              [&] { test::click(settings->按钮_增加用户); },
              {"添加用户成功！"},
              {"添加用户失败！"}}},
            {"user delete",
             {[&] {
                  settings = openWindow<masterdata::SettingsWindow>();
                  // Row 1 is the row whose delete question names u1 in the expected texts; row 0
                  // would pick a different user.
                  test::selectRow(settings->超级列表框1, 1);
              },
              [&] {
                  messages.answer(Answer::Yes);
                  test::trigger(settings->删除用户);
              },
              {"你确定要删除:u1-用户吗？"},
              {"你确定要删除:u1-用户吗？", "删除失败！"}}},
            {"password change",
             {[&] {
                  settings = openWindow<masterdata::SettingsWindow>();
                  test::selectRow(settings->超级列表框1, 1);
                  test::trigger(settings->修改密码);
                  // Finds the dialog that triggering 修改密码 opened as a child of the settings
                  // window; act looks it up again rather than keeping this pointer.
                  auto* w = child<masterdata::ChangePasswordWindow>(settings);
                  test::typeInto(w->编辑框1, "old");
                  test::typeInto(w->编辑框3, "new");
                  test::typeInto(w->编辑框2, "new");
              },
              [&] { test::click(child<masterdata::ChangePasswordWindow>(settings)->按钮_修改密码); },
              {"修改密码成功！"},
              {"修改密码失败！"}}},
            {"receipt line add",
             {[&] { addProductWindow("3"); },
              [&] { test::click(child<receiving::AddProductWindow>(newReceipt)->按钮_添加); },
              {"执行添加成功！"},
              {"执行添加失败！", "读取数据失败！"}}},
            {"receipt submit",
             {[&] {
                  // The line is added in prepare so that submit has something to write; the clear
                  // drops the add's own success text.
                  test::click(addProductWindow("3")->按钮_添加);
                  messages.clear();
              },
              [&] { test::click(newReceipt->按钮_提交表单); },
              {"执行提交成功，需要在商品入库窗口执行审核入库才能增加库存！"},
              {"执行提交失败，请联系作者！"}}},
            {"receipt delete",
             {[&] { receiptListWith("未入库"); },
              [&] {
                  // One Yes answers the deletion warning in both cases.
                  messages.answer(Answer::Yes);
                  test::trigger(receipts->菜单项_删除入库单);
              },
              {"这张入库单还没有入库，你确定要删除么，删除后将不可恢复！", "入库单已经删除！"},
              {"这张入库单还没有入库，你确定要删除么，删除后将不可恢复！", "删除失败！"}}},
            {"receipt line change",
             {[&] {
                  // Needs a receipt that is not yet reviewed, and row 0 of its detail list, for
                  // the change window to open.
                  receiptListWith("未入库");
                  test::selectRow(receipts->超级列表框_入库单详情, 0);
                  test::trigger(receipts->菜单项_修改);
                  // The new quantity is typed into the change window found under the receipt list.
                  test::typeInto(child<receiving::LineChangeWindow>(receipts)->编辑框_输入修改, "5");
              },
              [&] { test::click(child<receiving::LineChangeWindow>(receipts)->按钮确认修改); },
              {"执行修改成功！"},
              {"执行修改失败！"}}},
            {"review",
             {[&] { receiptListWith("未入库"); },
              [&] { review(receipts, receipts->菜单项_审核入库单, true); },
              {"是否将入库单内容加入库存！", "审核成功！"},
              {"读取数据失败！", "是否将入库单内容加入库存！", "审核失败！"}}},
            {"reverse review",
             {[&] { receiptListWith("已入库"); },
              [&] { review(receipts, receipts->菜单项_反审入库单, false); },
              {"是否将入库单内容从库存中减去！", "反审成功！"},
              {"读取数据失败！", "是否将入库单内容从库存中减去！", "反审失败！"}}},
            {"bill line add",
             {[&] {
                  // A product code typed and confirmed with Enter, then a quantity of 1, is what
                  // 按钮_加入 needs.
                  sales = openWindow<sales::SalesWindow>();
                  test::typeInto(sales->组合框_编号, "sp1");
                  test::pressEnter(sales->组合框_编号);
                  test::typeInto(sales->编辑框_数量, "1");
              },
              [&] { test::click(sales->按钮_加入); },
              {},
              {"加入销售单失败!"}}},
            {"bill line change",
             {[&] {
                  // billOfOne leaves a one-line bill with a total of 199 on the sales window.
                  billOfOne();
                  test::selectRow(sales->超级列表框_销售单, 0);
                  test::trigger(sales->菜单项_修改);
                  test::typeInto(sales->编辑框_数量, "2");
              },
              [&] { test::click(sales->按钮_修改); },
              {},
              {"修改失败!"}}},
            {"bill line delete",
             {[&] {
                  // Deleting a line asks no question, so no answer is queued here.
                  billOfOne();
                  test::selectRow(sales->超级列表框_销售单, 0);
              },
              [&] { test::trigger(sales->菜单项_删除); },
              {},
              {"删除失败！"}}},
            {"suspend",
             {[&] { billOfOne(); },
              [&] {
                  // Suspend uses Lock::Write as its long hold, which per the field's note lets the
                  // action's reads through so its write meets its own failure.
                  messages.answer(Answer::Yes);
                  test::click(sales->按钮_挂起);
              },
              {"是否挂起！"},
              {"是否挂起！", "挂起失败"},
              test::Lock::Write}},
            {"abandon",
             {[&] { billOfOne(); },
              [&] {
                  // Abandon's failure text is 删除失败, not a text of its own.
                  messages.answer(Answer::Yes);
                  test::click(sales->按钮_废弃);
              },
              {"是否废弃这张销售单！"},
              {"是否废弃这张销售单！", "删除失败"}}},
            {"checkout",
             {[&] {
                  billOfOne();
                  // Paying 200 against the 199 total gives the change of 1 in the first expected
                  // text.
                  test::typeInto(sales->编辑框_收款, "200");
              },
              [&] {
                  // A success asks two questions (confirm the checkout, print a receipt), answered
                  // Yes then No; under the long hold only the confirm is asked before the write
                  // fails, so only one answer is queued.
                  const bool succeeds = !GetParam().outlastsTheWait;
                  messages.answer(succeeds ? std::initializer_list<Answer>{Answer::Yes, Answer::No}
                                           : std::initializer_list<Answer>{Answer::Yes});
                  test::pressEnter(sales->编辑框_收款);
              },
              {"应找零：1元", "是否确认买单！", "是否打印小票！", "　　　　继续努力！加油！"},
              {"应找零：1元", "是否确认买单！", "数据库写入失败！"},
              test::Lock::Write}},
        };
    }
};

TEST_P(LockedFileTest, AShortLockIsWaitedOutAndALongOneFailsTheActionWritingNothing) {
    // at() throws if the parameter names no entry, so every name in the instantiation must match a
    // key here.
    const WriteAction action = actions().at(GetParam().action);
    action.prepare();
    // Cleared after prepare so only the messages act raises are compared.
    messages.clear();
    // Snapshot of the whole file taken before the hold, compared after the holder is gone.
    const QStringList before = wholeFile();
    const bool outlasts = GetParam().outlastsTheWait;
    // The 200 ms timeout is set only for the long case, so that case fails quickly; the short case
    // keeps the connection's existing timeout, which must outlast the 300 ms hold.
    if (outlasts) db.setBusyTimeout(200);
    {
        // The block scope ends the hold before the checks, so wholeFile() can read; the short case
        // always holds with Lock::Write.
        test::LockHolder holder(store::databaseFilePath(folder.path()),
                                outlasts ? action.longHold : test::Lock::Write);
        // The short hold is given a 300 ms end while act is already waiting on it.
        if (!outlasts) holder.letGoIn(300);
        action.act();
    }
    // Compares the exact list of texts, so an extra or missing message fails the test.
    EXPECT_EQ(messages.texts(), outlasts ? action.failed : action.succeeded);
    // The short case must change the file, which shows the action really wrote after waiting.
    if (outlasts) EXPECT_EQ(wholeFile(), before);
    else EXPECT_NE(wholeFile(), before);
}

// Nineteen actions, each run once with a short hold and once with a long one, giving 38 cases.
INSTANTIATE_TEST_SUITE_P(
    EveryWrite, LockedFileTest,
    ::testing::ValuesIn([] {
        std::vector<LockCase> cases;
        for (const char* action :
             {"product add", "product change", "product delete", "settings list", "user add",
              "user delete", "password change", "receipt line add", "receipt submit",
              "receipt delete", "receipt line change", "review", "reverse review",
              "bill line add", "bill line change", "bill line delete", "suspend", "abandon",
              "checkout"})
            for (bool outlasts : {false, true}) cases.push_back({action, outlasts});
        return cases;
    }()),
    [](const ::testing::TestParamInfo<LockCase>& info) {
        // gtest test names may not contain spaces, so "bill line add" with a long hold becomes
        // bill_line_add_long.
        std::string name = info.param.action;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name + (info.param.outlastsTheWait ? "_long" : "_short");
    });

class LockedReadTest : public ShopWindowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Typed into a box of the sales window, then Enter.
    std::function<void()> enterInSales(QComboBox* sales::SalesWindow::*box, const QString& text) {
        // Captures a pointer to member, so the box is looked up on whichever sales window exists
        // when the lambda runs, not when it was made.
        return [this, box, text] {
            test::typeInto(sales->*box, text);
            test::pressEnter(sales->*box);
        };
    }
    // 199 is the total billOfOne leaves; an unchanged total shows the failed read cleared nothing.
    void totalStillShown() { EXPECT_EQ(sales->标签_总金额->text(), "199"); }

    // Opens a new stock query window on each call; later lookups use child<> instead of calling
    // this again.
    reports::StockQueryWindow* stockQuery() { return openWindow<reports::StockQueryWindow>(); }

    std::map<std::string, ReadAction> reads() {
        return {
            {"login",
             {[&] {
                  // The current user is cleared so the login window opens and its read is actually
                  // tried.
                  shell.currentUser.clear();
                  auto* w = openWindow<app::LoginWindow>();
                  test::typeInto(w->编辑框_用户名, "u1");
                  test::typeInto(w->编辑框_密码, "old");
              },
              [&] { test::click(child<app::LoginWindow>(mainWindow.get())->按钮_登录); },
              [&] { EXPECT_FALSE(shell.isLoggedIn()); }}},
            {"sales code lookup",
             {[&] { billOfOne(); }, enterInSales(&sales::SalesWindow::组合框_编号, "sp1"),
              [&] { totalStillShown(); }}},
            {"sales barcode lookup",
             {[&] { billOfOne(); }, enterInSales(&sales::SalesWindow::组合框_条形码, "b1"),
              [&] { totalStillShown(); }}},
            {"sales mnemonic lookup",
             {[&] { billOfOne(); }, enterInSales(&sales::SalesWindow::组合框_助记码, "m1"),
              [&] { totalStillShown(); }}},
            {"sales style number",
             {[&] { billOfOne(); }, enterInSales(&sales::SalesWindow::组合框_款号, "k1")}},
            {"sales reset",
             {[&] { billOfOne(); }, [&] { test::click(sales->按钮_重置); },
              [&] { totalStillShown(); }}},
            // Change mode is entered only with the line's product read: without its price, the
            // change would store a subtotal of 0.
            {"sales line change",
             {[&] {
                  billOfOne();
                  test::selectRow(sales->超级列表框_销售单, 0);
              },
              [&] { test::trigger(sales->菜单项_修改); },
              [&] {
                  // The window must stay in add mode: 按钮_加入 shown, 按钮_修改 hidden and the quantity
                  // box empty.
                  EXPECT_TRUE(sales->按钮_加入->isVisible());
                  EXPECT_FALSE(sales->按钮_修改->isVisible());
                  EXPECT_EQ(sales->编辑框_数量->text(), "");
                  totalStillShown();
                  // The stored line still holds quantity 1 and subtotal 199, so no zero subtotal
                  // was written.
                  EXPECT_EQ(rows("select 数量,小计 from 销售模块"), QStringList({"1|199"}));
              }}},
            {"suspended bills",
             {[&] { billOfOne(); }, [&] { test::click(sales->按钮_取回挂起); }}},
            {"retrieve",
             {[&] {
                  billOfOne();
                  messages.answer(Answer::Yes);
                  // The bill is suspended first so the retrieve window has a row 0 to select.
                  test::click(sales->按钮_挂起);
                  test::click(sales->按钮_取回挂起);
                  test::selectRow(child<sales::RetrieveSuspendedWindow>(sales)->超级列表框_取回挂起, 0);
              },
              [&] { test::click(child<sales::RetrieveSuspendedWindow>(sales)->按钮_取回); },
              [&] {
                  // The retrieve window stays open and the sales bill stays empty, since nothing
                  // was taken back.
                  EXPECT_TRUE(child<sales::RetrieveSuspendedWindow>(sales)->isVisible());
                  EXPECT_EQ(sales->超级列表框_销售单->rowCount(), 0);
              }}},
            {"stock query window",
             {[] {}, [&] { stockQuery(); }}},
            {"sales statistics window",
             {[&] {
                  // Puts one checked-out sale in the file so the statistics window has rows to
                  // read; under the hold both of its combo boxes must still be empty.
                  exec("insert into 销售模块(销售编号,销售时间,销售单号,商品编号,数量,小计,状态,销售人员)"
                       "values('x1',20240305,'xs1','sp1',1,199,'已买单','admin')");
              },
              [&] { openWindow<reports::SalesStatisticsWindow>(); },
              [&] {
                  auto* w = child<reports::SalesStatisticsWindow>(mainWindow.get());
                  EXPECT_EQ(w->组合框1->count() + w->组合框_个人->count(), 0);
              }}},
            {"stock query by code",
             {[&] { test::choose(stockQuery()->组合框1, "sp1"); },
              [&] { test::click(child<reports::StockQueryWindow>(mainWindow.get())->按钮1); },
              [&] {
                  // The chosen code must still be shown after the failed query.
                  EXPECT_EQ(child<reports::StockQueryWindow>(mainWindow.get())->组合框1->currentText(),
                            "sp1");
              }}},
            {"stock query by mnemonic code",
             {[&] { test::typeInto(stockQuery()->编辑框1, "m1"); },
              [&] { test::click(child<reports::StockQueryWindow>(mainWindow.get())->按钮1); }}},
            {"stock query by style number",
             {[&] { test::typeInto(stockQuery()->组合框2, "k1"); },
              [&] { test::click(child<reports::StockQueryWindow>(mainWindow.get())->按钮2); }}},
            {"receipt query",
             {[&] {
                  receiptListWith("未入库");
                  test::trigger(receipts->菜单项_查询入库单);
                  // Checking 选择框_人员 makes the query read by the person box as well.
                  child<receiving::ReceiptQueryWindow>(receipts)->选择框_人员->setChecked(true);
              },
              [&] { test::click(child<receiving::ReceiptQueryWindow>(receipts)->按钮_查询); },
              [&] { EXPECT_TRUE(child<receiving::ReceiptQueryWindow>(receipts)->isVisible()); }}},
            {"receipt list",
             {[&] { receiptListWith("未入库"); },
              [&] { test::trigger(receipts->菜单项_刷新入库单列表); }}},
            {"add-product code typed",
             {[&] { addProductWindow("3"); },
              [&] {
                  auto* w = child<receiving::AddProductWindow>(newReceipt);
                  // setEditText sets the typed text without choosing an entry, unlike the next
                  // case, which goes through test::choose.
                  w->组合框_编号->setEditText("sp1");
                  test::pressEnter(w->组合框_编号);
              }}},
            {"add-product code chosen",
             {[&] { addProductWindow("3"); },
              [&] { test::choose(child<receiving::AddProductWindow>(newReceipt)->组合框_编号, "sp1"); }}},
            {"catalogue",
             {[] {}, [&] { openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft); }}},
            {"catalogue query",
             {[&] {
                  catalogue = openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft);
                  // The query asks its question first; askedFirst supplies the Yes, and the list
                  // must still hold its one row afterwards.
                  test::typeInto(catalogue->编辑框_编号, "sp1");
              },
              [&] { test::click(catalogue->按钮_查询); },
              [&] { EXPECT_EQ(catalogue->超级列表框_商品资料->rowCount(), 1); },
              {"编号框内是否是你所要查询的编码！"}}},
            {"settings",
             {[] {}, [&] { openWindow<masterdata::SettingsWindow>(); }}},
        };
    }
};

// The failure is told once, however many reads the action made, and nothing else is said.
TEST_P(LockedReadTest, AReadUnderALongLockIsToldAsAFailureAndTakenForNoAnswer) {
    const ReadAction action = reads().at(GetParam());
    action.prepare();
    messages.clear();
    // One Yes per question, queued before the hold so they are waiting when act asks.
    for (qsizetype i = 0; i < action.askedFirst.size(); ++i) messages.answer(Answer::Yes);
    db.setBusyTimeout(200);
    {
        // An exclusive hold blocks the read itself, unlike the Write hold some write cases use.
        test::LockHolder holder(store::databaseFilePath(folder.path()), test::Lock::Exclusive);
        action.act();
    }
    // The questions, then a single kReadFailed, and nothing else, whatever number of reads the
    // action made.
    EXPECT_EQ(messages.texts(), action.askedFirst + QStringList{kReadFailed});
    // The last message must also carry the flag value 0x40 and the standard title, not only the
    // text.
    EXPECT_EQ(messages.shown.back(), (test::Shown{kReadFailed, 0x40, ui::kStandardTitle}));
    action.check();
}

// Twenty-one names, each a key of reads(); an unknown name makes at() throw.
INSTANTIATE_TEST_SUITE_P(
    EveryRead, LockedReadTest,
    ::testing::Values("login", "sales code lookup", "sales barcode lookup",
                      "sales mnemonic lookup", "sales style number", "sales reset",
                      "sales line change", "suspended bills", "retrieve", "stock query window", "stock query by code",
                      "stock query by mnemonic code", "stock query by style number",
                      "sales statistics window",
                      "receipt query", "receipt list", "add-product code typed",
                      "add-product code chosen", "catalogue", "catalogue query", "settings"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

// However many reads an action makes, it waits for another program's hold once: once that wait
// has run out, the action's further reads fail at once, and it tells its failure once, with the
// bill on the window as it was and nothing written.
class OneWaitTest : public ShopWindowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void enterCode(const QString& code) {
        test::typeInto(sales->组合框_编号, code);
        test::pressEnter(sales->组合框_编号);
    }
    // The bill's number label, its total, and column 9 of each line, taken before and after to
    // show the window was left as it was.
    QStringList billShown() {
        QStringList shown = {sales->标签_销售单号->text(), sales->标签_总金额->text()};
        for (int row = 0; row < sales->超级列表框_销售单->rowCount(); ++row)
            shown << sales->超级列表框_销售单->cell(row, 9);
        return shown;
    }
};

TEST_P(OneWaitTest, AnActionWaitsOnceForAHoldThatOutlastsTheWait) {
    // Built inside the test, so its lambdas capture the test object by reference.
    const std::map<std::string, std::function<void()>> actions = {
        {"reset", [&] { test::click(sales->按钮_重置); }},
        {"code with Enter", [&] { enterCode("sp1"); }},
        {"code not found", [&] { enterCode("sp9"); }},
        {"checkout", [&] { test::click(sales->按钮_确认买单); }},
    };
    billOfOne();
    const QStringList shown = billShown();
    // Snapshot of the file, compared after the hold to show nothing was written.
    const QStringList books = wholeFile();
    messages.clear();
    // A one-second wait makes one wait easy to tell from two by elapsed time.
    constexpr int kWaitMs = 1000;
    db.setBusyTimeout(kWaitMs);
    qint64 kept = 0;
    {
        test::LockHolder holder(store::databaseFilePath(folder.path()), test::Lock::Exclusive);
        QElapsedTimer action;
        action.start();
        actions.at(GetParam())();
        // Only the action itself is timed, not the lock's setup or release.
        kept = action.elapsed();
    }
    // Exactly one message, kReadFailed with its flag and title, even for checkout and a code that
    // is not found.
    EXPECT_EQ(messages.shown, std::vector<test::Shown>({{kReadFailed, 0x40, ui::kStandardTitle}}));
    // With kWaitMs of 1000 the lower bound is 900 ms, which shows the action did wait out the
    // hold.
    EXPECT_GE(kept, kWaitMs * 9 / 10);
    // Two full waits would take at least 2000 ms, so staying under that bound shows the later
    // reads did not wait again.
    EXPECT_LT(kept, 2 * kWaitMs);
    EXPECT_EQ(billShown(), shown);
    EXPECT_EQ(wholeFile(), books);
}

// Four actions; the names must match the keys of the local map in the test.
INSTANTIATE_TEST_SUITE_P(SalesActions, OneWaitTest,
                         ::testing::Values("reset", "code with Enter", "code not found", "checkout"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Spaces become underscores, so "code not found" becomes
                             // code_not_found.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });
