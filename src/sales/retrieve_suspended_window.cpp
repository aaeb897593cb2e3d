/*
 * Lists every bill header still suspended and puts the chosen one back on the sales window. The
 * constructor fills the list from suspendedHeaders and wires both 取回 and a double-click on a row
 * to retrieve. retrieve passes the selected row's bill number to the sales window's
 * loadRetrievedBill, and its result decides whether this window closes, stays open for another
 * try, or refills its list.
 */
#include "sales/retrieve_suspended_window.h"

#include "sales/bill.h"
#include "sales/sales_window.h"
#include "ui/form.h"
#include "ui/list_view.h"
#include "ui/messages.h"

#include <QPushButton>

namespace sales {

namespace {

// The list's second column, 销售单号, fed from the header field of that name.
constexpr int kBillNumberCell = 1;

}  // namespace

RetrieveSuspendedWindow::RetrieveSuspendedWindow(session::Shell& shell, SalesWindow* salesWindow)
    : HostedWindow(salesWindow, QStringLiteral("取回挂起"), QSize(383, 231)),
      shell_(shell),
      salesWindow_(salesWindow) {
    // The five columns take, in order, the five header fields that fillSuspendedList passes to
    // setRows.
    超级列表框_取回挂起 = ui::named(new ui::ListView(body(), {{"销售时间", 90},
                                                           {"销售单号", 120},
                                                           {"件数", 50},
                                                           {"金额", 50},
                                                           {"销售人员", 60}}),
                              "超级列表框_取回挂起", {4, 4, 373, 158});
    按钮_取回 = ui::addButton(body(), "按钮_取回", QStringLiteral("取回"), {286, 167, 90, 28});
    connect(按钮_取回, &QPushButton::clicked, this, &RetrieveSuspendedWindow::retrieve);
    connect(超级列表框_取回挂起, &ui::ListView::rowDoubleClicked, this,
            &RetrieveSuspendedWindow::retrieve);
    // A failed read is told once here, and the window still opens with whatever rows were set.
    shell_.tellUnlessRead(fillSuspendedList());
}

// False when the header read failed, so the caller can tell it.
bool RetrieveSuspendedWindow::fillSuspendedList() {
    const store::RecordSet headers = suspendedHeaders(shell_.db);
    超级列表框_取回挂起->setRows(headers, {"销售日期", "销售单号", "总件数", "销售总金额", "销售人员"});
    return !headers.failed();
}

void RetrieveSuspendedWindow::retrieve() {
    using Retrieval = SalesWindow::Retrieval;
    // A negative row means nothing is selected, and the clerk is asked to choose.
    const int row = 超级列表框_取回挂起->selectedRow();
    if (row < 0) {
        shell_.showMessage(QStringLiteral("请选择一张销售单或者退出！"), 0x40, ui::kStandardTitle);
        return;
    }
    // On Loaded the window closes; the sales window already shows the retrieved bill.
    switch (salesWindow_->loadRetrievedBill(超级列表框_取回挂起->cell(row, kBillNumberCell))) {
    case Retrieval::Loaded:
        close();
        break;
    case Retrieval::Unread:  // the list stays, for another try once the file can be read
        shell_.tellReadFailed();
        break;
    case Retrieval::GoneElsewhere:
        // A list left open goes stale: a bill paid or abandoned meanwhile must not come back.
        shell_.showMessage(kBillGoneElsewhere, 0x40, ui::kStandardTitle);
        shell_.tellUnlessRead(fillSuspendedList());
        break;
    }
}

}  // namespace sales
