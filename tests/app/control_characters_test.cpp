// Control characters on both sides of a write. A key read back from the file is written as it
// stands, whatever another program stored in it: the rows it names are changed or deleted, and
// only they. A text typed with a control character is refused by the action that would store
// it, with its own failure message, and nothing is written.

#include "app/shop_windows_fixture.h"
#include "masterdata/change_password_window.h"
#include "receiving/line_change_window.h"
#include "sales/retrieve_suspended_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <functional>

using ui::Answer;

namespace {

struct KeyedWrite {
    const char* name;
    std::function<void()> act;
    QStringList told;
    QStringList after;  // the rows of `look` the write leaves
    QString look;
};

struct TypedWrite {
    const char* name;
    std::function<void()> prepare;  // a control character typed into one box
    std::function<void()> act;
    QStringList told;
};

// As a paste puts it there: a tab typed would move the focus instead.
void paste(QLineEdit* box, const QString& text) { box->setText(text); }
void paste(QComboBox* box, const QString& text) { box->setEditText(text); }

// Whether each user named 小… still has the digest it was stored with.
const QString kUsers = QStringLiteral(
    "select 用户名, 密码 = (select 密码 from 用户管理模块 where 用户名='小王') from 用户管理模块 "
    "where 用户名 like '小%'");
// The bills' lines and headers, then the stock they move.
const QString kBills = QStringLiteral(
    "select '行',销售单号,状态 from 销售模块 union all select '头',销售单号,状态 from 销售管理总模块 "
    "union all select '库存',商品编号,实际库存 from 库存表");

}  // namespace

class ControlCharactersTest : public ShopWindowsFixture {
protected:
    // Users another program stored, with one digest: one named with a tab, and its neighbour
    // named without it, selected in the user list.
    void usersWithATab() {
        const QString digest = session::makePasswordDigest("old");
        for (const char* name : {"小\t王", "小王"})
            exec("insert into 用户管理模块(用户名,密码)values(?,?)", {name, digest});
        settings = openWindow<masterdata::SettingsWindow>();
        test::selectRow(settings->超级列表框1, 2);
    }

    // A suspended bill another program numbered with a tab, retrieved onto the sales window, and
    // a suspended neighbour numbered without it.
    void retrievedBillWithATab() {
        for (const QString& bill : {QString("xs\t1"), QString("xs1")}) {
            exec("insert into 销售模块(销售编号,销售单号,商品编号,数量,小计,状态)values(?,?,?,?,?,?)",
                 {"xsbh" + bill, bill, "sp1", "2", "398", "未确认"});
            exec("insert into 销售管理总模块(编号,销售单号,总件数,销售总金额,状态)values(?,?,?,?,?)",
                 {"xsz" + bill, bill, "2", "398", "挂起"});
        }
        sales = openWindow<sales::SalesWindow>();
        test::click(sales->按钮_取回挂起);
        auto* retrieve = child<sales::RetrieveSuspendedWindow>(sales);
        test::selectRow(retrieve->超级列表框_取回挂起, 0);
        test::click(retrieve->按钮_取回);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(sales->标签_销售单号->text(), "xs\t1");
    }
};

TEST_F(ControlCharactersTest, AKeyReadBackIsWrittenAsItStandsAndReachesOnlyItsRows) {
    const KeyedWrite writes[] = {
        {"user delete",
         [&] {
             usersWithATab();
             messages.answer(Answer::Yes);
             test::trigger(settings->删除用户);
         },
         {"你确定要删除:小\t王-用户吗？"},
         {"小王|1"},
         kUsers},
        {"password change",
         [&] {
             usersWithATab();
             test::trigger(settings->修改密码);
             auto* w = child<masterdata::ChangePasswordWindow>(settings);
             test::typeInto(w->编辑框1, "old");
             test::typeInto(w->编辑框3, "new");
             test::typeInto(w->编辑框2, "new");
             test::click(w->按钮_修改密码);
         },
         {"修改密码成功！"},
         {"小\t王|0", "小王|1"},
         kUsers},
        {"checkout",
         [&] {
             retrievedBillWithATab();
             messages.answer({Answer::Yes, Answer::No});
             test::click(sales->按钮_确认买单);
         },
         {"是否确认买单！", "是否打印小票！", "　　　　继续努力！加油！"},
         {"行|xs\t1|已买单", "行|xs1|未确认", "头|xs\t1|已买单", "头|xs1|挂起", "库存|sp1|8"},
         kBills},
        {"abandon",
         [&] {
             retrievedBillWithATab();
             messages.answer(Answer::Yes);
             test::click(sales->按钮_废弃);
         },
         {"是否废弃这张销售单！"},
         {"行|xs1|未确认", "头|xs1|挂起", "库存|sp1|10"},
         kBills},
        {"suspend again",
         [&] {
             retrievedBillWithATab();
             messages.answer(Answer::Yes);
             test::click(sales->按钮_挂起);
         },
         {"是否挂起！"},
         {"行|xs\t1|未确认", "行|xs1|未确认", "头|xs\t1|挂起", "头|xs1|挂起", "头|xs\t1|挂起",
          "库存|sp1|10"},
         kBills},
        {"a line added",
         [&] {
             retrievedBillWithATab();
             addBillLine("sp1");
         },
         {},
         {"行|xs\t1|未确认", "行|xs1|未确认", "行|xs\t1|未确认", "头|xs\t1|挂起", "头|xs1|挂起",
          "库存|sp1|10"},
         kBills},
    };
    for (const KeyedWrite& write : writes) {
        SCOPED_TRACE(write.name);
        messages.clear();
        write.act();
        EXPECT_EQ(messages.texts(), write.told);
        EXPECT_EQ(rows(write.look), write.after);
        qDeleteAll(mainWindow->findChildren<ui::HostedWindow*>(Qt::FindDirectChildrenOnly));
        exec("delete from 用户管理模块 where 用户名 like '小%'");
        exec("delete from 销售模块");
        exec("delete from 销售管理总模块");
        exec("update 库存表 set 实际库存='10'");
    }
}

TEST_F(ControlCharactersTest, ATypedControlCharacterIsRefusedByTheActionThatWouldStoreIt) {
    const TypedWrite writes[] = {
        {"product change",
         [&] {
             catalogue = openWindow<masterdata::CatalogueWindow>(ui::Placement::TopLeft);
             test::selectRow(catalogue->超级列表框_商品资料, 0);
             test::trigger(catalogue->菜单项_修改);
             paste(catalogue->编辑框_品名, "新\t品名");
         },
         [&] {
             messages.answer(Answer::Yes);
             test::click(catalogue->按钮_确认修改);
         },
         {"是否确认修改商品资料！是：修改！否：返回！", "商品资料修改失败！"}},
        {"settings list",
         [&] {
             settings = openWindow<masterdata::SettingsWindow>();
             paste(settings->组合框_品牌, "爱\t慕");
         },
         [&] { test::click(settings->按钮_品牌增加); },
         {"增加品牌失败！"}},
        {"user add",
         [&] {
             settings = openWindow<masterdata::SettingsWindow>();
             paste(settings->编辑框1, "u\t2");
             test::typeInto(settings->编辑框2, "pw");
             test::typeInto(settings->编辑框3, "pw");
         },
         [&] { test::click(settings->按钮_增加用户); },
         {"添加用户失败！"}},
        {"receipt line quantity",
         [&] { paste(addProductWindow("3")->编辑框_数量, "3\t"); },
         [&] { test::click(child<receiving::AddProductWindow>(newReceipt)->按钮_添加); },
         {"执行添加失败！"}},
        {"receipt remark",
         [&] {
             test::click(addProductWindow("3")->按钮_添加);
             paste(newReceipt->编辑框_备注, "无\t");
         },
         [&] { test::click(newReceipt->按钮_提交表单); },
         {"执行提交失败，请联系作者！"}},
        {"receipt line change",
         [&] {
             receiptListWith("未入库");
             test::selectRow(receipts->超级列表框_入库单详情, 0);
             test::trigger(receipts->菜单项_修改);
             paste(child<receiving::LineChangeWindow>(receipts)->编辑框_输入修改, "5\t");
         },
         [&] { test::click(child<receiving::LineChangeWindow>(receipts)->按钮确认修改); },
         {"执行修改失败，请联系作者!"}},
        {"bill line quantity",
         [&] {
             sales = openWindow<sales::SalesWindow>();
             enterBillLine("sp1");
             paste(sales->编辑框_数量, "1\t");
         },
         [&] { test::click(sales->按钮_加入); },
         {"加入销售单失败!"}},
        {"bill line discount reason",
         [&] {
             sales = openWindow<sales::SalesWindow>();
             enterBillLine("sp1");
             test::choose(sales->组合框_折扣, "9");
             paste(sales->组合框_折扣原因, "会\t员");
         },
         [&] { test::click(sales->按钮_加入); },
         {"加入销售单失败!"}},
        {"bill line change",
         [&] {
             billOfOne();
             test::selectRow(sales->超级列表框_销售单, 0);
             test::trigger(sales->菜单项_修改);
             paste(sales->编辑框_数量, "2\t");
         },
         [&] { test::click(sales->按钮_修改); },
         {"修改失败!"}},
    };
    for (const TypedWrite& write : writes) {
        SCOPED_TRACE(write.name);
        write.prepare();
        messages.clear();
        const QStringList before = wholeFile();
        write.act();
        EXPECT_EQ(messages.texts(), write.told);
        EXPECT_EQ(wholeFile(), before);
        qDeleteAll(mainWindow->findChildren<ui::HostedWindow*>(Qt::FindDirectChildrenOnly));
    }
}
