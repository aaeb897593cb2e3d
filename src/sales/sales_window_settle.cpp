// Settling the bill on the sales window: change and checkout, suspend and retrieve, abandon.
// Each looks at the bill as it stands before it asks the clerk anything that rests on it, and
// its write acts only on the bill exactly as shown.

#include "sales/retrieve_suspended_window.h"
#include "sales/sales_window.h"
#include "ui/list_view.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace sales {

// Change is told, and a bill paid, only on the bill exactly as shown, read now: a change worked
// out on lines changed elsewhere would be handed out wrongly.
void SalesWindow::giveChange() {
    if (!wentThrough(lookAtShownBill(shell_.db, bill_))) return;
    const std::optional<QString> change = changeFor(编辑框_收款->text(), bill_.total());
    if (!change) {
        tell(QStringLiteral("你收的款不够！"));
        return;
    }
    标签_找零->setText(*change);
    tell(QStringLiteral("应找零：") + 标签_找零->text() + QStringLiteral("元"));
    checkOutBill();
}

// The bill is looked at right before the question, since it may have changed elsewhere while the
// change was counted out; the payment looks once more as it is written.
void SalesWindow::checkOutBill() {
    if (!wentThrough(lookAtShownBill(shell_.db, bill_))) return;
    if (shell_.showMessage(QStringLiteral("是否确认买单！"), 0x24, ui::kStandardTitle) !=
        ui::Answer::Yes)
        return;
    // A bill with nothing stored has nothing to pay; rows under its number are another's.
    if (!bill_.isProposed() && !wentThrough(payBill(shell_.db, bill_))) return;
    // The ticket question is asked as the counter expects it; nothing is printed.
    shell_.showMessage(QStringLiteral("是否打印小票！"), 0x24, ui::kStandardTitle);
    const bool setUp = setUpSalesWindow();
    shell_.showMessage(QStringLiteral("　　　　继续努力！加油！"), 0, ui::kStandardTitle);
    shell_.tellUnlessRead(setUp);
}

void SalesWindow::suspendBill() {
    if (超级列表框_销售单->rowCount() == 0) {
        tell(QStringLiteral("你还没有输入任何商品！"));
        return;
    }
    if (!wentThrough(lookAtShownBill(shell_.db, bill_))) return;
    if (shell_.showMessage(QStringLiteral("是否挂起！"), 0x24, ui::kStandardTitle) !=
        ui::Answer::Yes)
        return;
    if (wentThrough(
            sales::suspendBill(shell_.db, shell_.clock, bill_, 日期框1->date(), shell_.currentUser)))
        shell_.tellUnlessRead(setUpSalesWindow(Greeting::Kept));
}

void SalesWindow::openRetrieveSuspended() {
    // Opened again while still loaded, it shows the bills suspended meanwhile.
    auto* window = findChild<RetrieveSuspendedWindow*>();
    if (window) shell_.tellUnlessRead(window->fillSuspendedList());
    else window = new RetrieveSuspendedWindow(shell_, this);
    ui::openHostedWindow(window, this, ui::Placement::Centred);
}

// Everything is read before the window changes, so a failed read leaves the bill shown whole.
// The total is the lines' own: a bill suspended more than once has several headers, and only
// the last one's total is current.
SalesWindow::Retrieval SalesWindow::loadRetrievedBill(const QString& number) {
    std::optional<ShownBill> bill = readBillNow(shell_.db, number);
    if (!bill) return Retrieval::Unread;
    if (bill->headers() != BillHeaders::Suspended) return Retrieval::GoneElsewhere;
    showBill(std::move(*bill));
    return Retrieval::Loaded;
}

void SalesWindow::abandonBill() {
    if (shell_.showMessage(QStringLiteral("是否废弃这张销售单！"), 0x24, ui::kStandardTitle) !=
        ui::Answer::Yes)
        return;
    if (!bill_.isProposed() && !wentThrough(sales::abandonBill(shell_.db, bill_))) return;
    shell_.tellUnlessRead(setUpSalesWindow());
}

}  // namespace sales
