#pragma once
// The counter's sales window: one bill at a time, built line by line from the product picker and
// settled with change and checkout. The bill on the window is a ShownBill: its number stands in
// 标签_销售单号 and over the bill list, its lines in the list, its total in 标签_总金额. The window
// is in change mode while 按钮_修改 stands in place of 按钮_加入.
// The form is built in sales_window_form.cpp, the settling of a bill (change, checkout, suspend,
// retrieve, abandon) in sales_window_settle.cpp.

#include "session/shell.h"
#include "sales/bill.h"
#include "sales/sales_picker.h"
#include "sales/shown_bill.h"
#include "ui/hosted_window.h"
#include "ui/messages.h"

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace ui { class ListView; }

namespace sales {

class SalesWindow : public ui::HostedWindow {
    Q_OBJECT
public:
    SalesWindow(session::Shell& shell, QWidget* host);
    ~SalesWindow() override;

    // The operations below that read give false when a read failed, for the action that ran
    // them to tell once.
    // The greeting (clerk and date) is renewed for the next bill, except after a suspend.
    enum class Greeting { Renewed, Kept };
    // Starts the next bill with the entry fields emptied and their lists read again: when the
    // window opens, after a checkout or an abandon, and with the greeting kept after a suspend.
    bool setUpSalesWindow(Greeting greeting = Greeting::Renewed);
    // Empties the entry and settlement fields and refills every list of the entry area.
    bool resetSalesEntryFields();
    void recomputeSubtotal();
    void addBillLine();
    void giveChange();
    void checkOutBill();
    // Parks the bill under a header "挂起" and starts a new one.
    void suspendBill();
    void openRetrieveSuspended();
    // Puts a suspended bill on the window in place of the one shown. When the bill was paid or
    // abandoned since it was listed, or could not be read, the window keeps its bill.
    enum class Retrieval { Loaded, GoneElsewhere, Unread };
    Retrieval loadRetrievedBill(const QString& number);
    // Deletes the bill with its headers and starts a new one; on failure the bill stays.
    void abandonBill();

    QGroupBox* 分组框1;
    QGroupBox* 分组框4;
    QLabel* 标签_店员;
    QLabel* 标签_时间;
    QLabel* 标签_销售单号;
    QDateEdit* 日期框1;
    QComboBox* 组合框_编号;
    QComboBox* 组合框_条形码;
    QComboBox* 组合框_助记码;
    QComboBox* 组合框_款号;
    QComboBox* 组合框_杯型;
    QComboBox* 组合框_尺码;
    QComboBox* 组合框_颜色;
    QLineEdit* 编辑框_数量;
    QComboBox* 组合框_折扣;
    QLabel* 标签_单价;
    QLineEdit* 编辑框_小计;
    QComboBox* 组合框_折扣原因;
    QPushButton* 按钮_计算;
    QPushButton* 按钮_重置;
    QPushButton* 按钮_加入;
    QPushButton* 按钮_修改;
    QGroupBox* 分组框2;
    ui::ListView* 超级列表框_销售单;
    QGroupBox* 分组框3;
    QLabel* 标签_总金额;
    QLineEdit* 编辑框_收款;
    QPushButton* 按钮_找零;
    QLabel* 标签_找零;
    QPushButton* 按钮_挂起;
    QPushButton* 按钮_取回挂起;
    QPushButton* 按钮_废弃;
    QPushButton* 按钮_确认买单;
    QMenu* 菜单_编辑;
    QAction* 菜单项_修改;
    QAction* 菜单项_删除;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The form
    void buildEntryGroup();
    void buildBillGroup();
    void buildSettlementGroup();
    void connectEvents();

    // The bill shown
    void showBill(ShownBill bill);
    void drawBillList();
    void showTotal();
    void greet();
    // A new bill number, only proposed; the bill on the window becomes that empty bill.
    void startNewBillNumber();
    // The next customer's bill, empty under a new number, with no payment and the keyboard at its
    // first code. The entry fields are the caller's: a bill gone elsewhere before the line being
    // typed was added keeps that line for the next bill.
    void startNextBill(Greeting greeting);
    // The one place an action on the bill that did not go through is told, with what follows:
    // a failure leaves everything as it was; a bill paid or abandoned elsewhere gives way to the
    // next bill; a bill changed elsewhere is shown as it now stands. True when the action went
    // through.
    bool wentThrough(const BillOutcome& outcome);
    void giveWayToNextBill();
    void showBillChangedElsewhere(const ShownBill& found);
    // The bill looked at again, as a write looks at it, and shown only as that look finds it.
    // False when it could not be read: the window keeps what it showed, for the caller to tell.
    bool lookAgainAtBill();

    // The bill's lines
    BillLine enteredLine() const;
    // A write's bill shown, the entry fields reset, as after every line stored or changed.
    bool showWrittenBill(const BillOutcome& written);
    // The entry fields reset and the bill looked at again: 重置, and a code not found.
    bool resetAndLookAgain();
    void setChangeMode(bool changing);
    void resetClicked();
    void enterChangeMode();
    void storeChangedLine();
    void deleteSelectedLine();
    void clearAmountsForNewChoice();
    void onSalesStyleNumberChosen();
    void onSalesAttributeChosen();

    void tell(const QString& text, const QString& title = ui::kStandardTitle);

    session::Shell& shell_;
    std::unique_ptr<SalesPicker> picker_;
    ShownBill bill_;
};

}  // namespace sales
