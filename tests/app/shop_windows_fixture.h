#pragma once
// A small shop, logged in as admin: sp1 with its stock row, the user u1 (password "old"), the
// discounts "不打折,9" and the reason "会员"; with the steps that bring each writing window to
// the point of its write, and a look at the whole file to see what an action wrote.

#include "masterdata/catalogue_window.h"
#include "masterdata/settings_window.h"
#include "receiving/add_product_window.h"
#include "receiving/new_receipt_window.h"
#include "receiving/receipt_list_window.h"
#include "receiving/review_window.h"
#include "sales/sales_window.h"
#include "session/password_digest.h"
#include "support/fixture.h"
#include "ui/list_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class ShopWindowsFixture : public test::ShopTest {
protected:
    ShopWindowsFixture() {
        shell.currentUser = "admin";
        exec("update 系统设置 set 折扣=?,折扣原因=? where id='1'", {"不打折,9", "会员"});
        exec("insert into 商品资料(编号,助记码,条形码,款号,品名,杯型,尺码,颜色,吊牌价,进货价,库存)"
             "values('sp1','m1','b1','k1','文胸','A','75','红','199','90','10')");
        exec("insert into 库存表(商品编号,助记码,款号,期初库存,销售出库,实际库存)"
             "values('sp1','m1','k1','10','0','10')");
        exec("insert into 用户管理模块(用户名,密码)values(?,?)", {"u1", session::makePasswordDigest("old")});
    }

    // Every row of every table, to see that a failed action wrote nothing.
    QStringList wholeFile() {
        QStringList all;
        for (const QString& table : rows("select name from sqlite_master where type='table' order by name"))
            all << table << rows("select * from \"" + table + "\"");
        return all;
    }

    template <typename Window>
    Window* child(QObject* host) {
        Window* found = host->findChild<Window*>();
        EXPECT_NE(found, nullptr);
        return found;
    }

    // A submitted receipt rk1 of sp1 x 3 with `status`, and the receipt list showing it.
    void receiptListWith(const QString& status) {
        exec("insert into 入库管理模块(入库编号,入库单号,商品编号,商品数量,款号,状态)"
             "values('1','rk1','sp1','3','k1',?)", {status});
        exec("insert into 入库管理总模块(ID,入库单编号,商品总件数,款式数量,入库人员,状态)"
             "values('1','rk1','3','1','admin',?)", {status});
        receipts = openWindow<receiving::ReceiptListWindow>(ui::Placement::TopLeft);
        test::selectRow(receipts->超级列表框_入库单列表, 0);
    }

    void review(receiving::ReceiptListWindow* list, QAction* item, bool forward) {
        test::trigger(item);
        messages.answer(ui::Answer::Yes);
        auto* w = child<receiving::ReviewWindow>(list);
        test::click(forward ? w->按钮_审核 : w->按钮_反审);
    }

    // A new receipt with its add-product window open on sp1 x `quantity`.
    receiving::AddProductWindow* addProductWindow(const QString& quantity) {
        receipts = openWindow<receiving::ReceiptListWindow>(ui::Placement::TopLeft);
        test::trigger(receipts->菜单项_新增入库);
        newReceipt = child<receiving::NewReceiptWindow>(receipts);
        test::click(newReceipt->按钮_添加产品);
        auto* w = child<receiving::AddProductWindow>(newReceipt);
        test::choose(w->组合框_编号, "sp1");
        test::typeInto(w->编辑框_数量, quantity);
        return w;
    }

    // The sales window with sp1 x 1 on its bill.
    sales::SalesWindow* billOfOne() {
        sales = openWindow<sales::SalesWindow>();
        addBillLine("sp1");
        return sales;
    }
    // The product x 1 in the sales window's boxes, a second after the line before.
    void enterBillLine(const QString& code) {
        clock.set(clock.now().addSecs(1));
        test::typeInto(sales->组合框_编号, code);
        test::pressEnter(sales->组合框_编号);
        test::typeInto(sales->编辑框_数量, "1");
    }
    void addBillLine(const QString& code) {
        enterBillLine(code);
        test::click(sales->按钮_加入);
    }

    masterdata::CatalogueWindow* catalogue = nullptr;
    masterdata::SettingsWindow* settings = nullptr;
    receiving::ReceiptListWindow* receipts = nullptr;
    receiving::NewReceiptWindow* newReceipt = nullptr;
    sales::SalesWindow* sales = nullptr;
};

