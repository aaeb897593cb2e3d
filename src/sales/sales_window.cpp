#include "sales/sales_window.h"

#include "store/free_numbers.h"
#include "store/settings_lists.h"
#include "ui/controls.h"
#include "ui/list_view.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sales {

namespace {

const char* const kWeekdays[] = {"星期一", "星期二", "星期三", "星期四",
                                 "星期五", "星期六", "星期天"};

// A line's cells in the bill list, from 序号 to the hidden 销售编号 and 商品编号.
QStringList cellsOf(const SaleLine& line, size_t position) {
    return {QString::number(position), line.styleNumber, line.cup,  line.size,
            line.colour,               line.quantity,    line.unitPrice,
            line.discountedPrice,      line.subtotal,    line.lineId,
            line.productCode};
}

}  // namespace

void SalesWindow::tell(const QString& text, const QString& title) {
    shell_.showMessage(text, 0x40, title);
}

void SalesWindow::greet() {
    const QDate today = shell_.clock.now().date();
    标签_店员->setText(shell_.currentUser);
    标签_时间->setText(QStringLiteral("%1年%2月%3日%4")
                           .arg(today.year())
                           .arg(today.month())
                           .arg(today.day())
                           .arg(QString::fromUtf8(kWeekdays[today.dayOfWeek() - 1])));
}

// A proposal, free when taken and other than the number the window showed; the bill's first line
// makes sure of it. Without a number the window takes no line.
void SalesWindow::startNewBillNumber() {
    const std::optional<QString> number = store::takeFreeNumber(
        shell_.db, shell_.clock, store::NumberKind::BillNumber, {bill_.number()});
    showBill(ShownBill::proposed(number.value_or(QString())));
    if (!number) tell(QStringLiteral("生成销售单号失败，请点废弃重新开单！"));
}

void SalesWindow::startNextBill(Greeting greeting) {
    组合框_编号->setFocus();  // the next customer's first code
    if (greeting == Greeting::Renewed) greet();
    startNewBillNumber();
    编辑框_收款->clear();
    标签_找零->clear();
}

bool SalesWindow::setUpSalesWindow(Greeting greeting) {
    startNextBill(greeting);
    return resetSalesEntryFields();
}

bool SalesWindow::resetSalesEntryFields() {
    分组框2->setTitle(bill_.number());
    for (QLineEdit* box : {编辑框_收款, 编辑框_数量, 编辑框_小计}) box->clear();
    for (QLabel* label : {标签_找零, 标签_单价, 标签_总金额}) label->clear();
    const bool discountsRead = ui::fillCombo(组合框_折扣, store::loadDiscountList(shell_.db));
    const bool reasonsRead = ui::fillCombo(组合框_折扣原因, store::loadDiscountReasonList(shell_.db));
    const bool productsRead = picker_->refillAll();
    return discountsRead && reasonsRead && productsRead;
}

// The list is filled anew only when the lines differ, so a selection stays over lines unchanged.
void SalesWindow::showBill(ShownBill bill) {
    const bool linesChanged = bill.lines() != bill_.lines();
    bill_ = std::move(bill);
    标签_销售单号->setText(bill_.number());
    分组框2->setTitle(bill_.number());
    if (linesChanged) drawBillList();
    showTotal();
}

void SalesWindow::drawBillList() {
    std::vector<QStringList> rows;
    rows.reserve(bill_.lines().size());
    for (const SaleLine& line : bill_.lines()) rows.push_back(cellsOf(line, rows.size() + 1));
    超级列表框_销售单->setRows(std::move(rows));
}

void SalesWindow::showTotal() { 标签_总金额->setText(bill_.total()); }

bool SalesWindow::wentThrough(const BillOutcome& outcome) {
    switch (outcome.kind) {
    case BillOutcome::Done: return true;
    case BillOutcome::Failed: tell(outcome.failure); break;
    case BillOutcome::GoneElsewhere: giveWayToNextBill(); break;
    case BillOutcome::ChangedElsewhere: showBillChangedElsewhere(*outcome.bill); break;
    }
    return false;
}

// The line the clerk was typing is kept for the next bill.
void SalesWindow::giveWayToNextBill() {
    tell(kBillGoneElsewhere);
    setChangeMode(false);
    startNextBill(Greeting::Renewed);
}

// For the clerk to look at and act again; a change worked out for the bill as it was goes.
void SalesWindow::showBillChangedElsewhere(const ShownBill& found) {
    tell(kBillChangedElsewhere);
    setChangeMode(false);
    showBill(found);
    标签_找零->clear();
}

bool SalesWindow::lookAgainAtBill() {
    const BillOutcome look = lookAtShownBill(shell_.db, bill_);
    if (look.kind == BillOutcome::Failed) return false;
    wentThrough(look);
    return true;
}

bool SalesWindow::resetAndLookAgain() {
    const bool reset = resetSalesEntryFields();
    showTotal();  // the reset emptied it; the bill stays shown whole while the look tells
    return lookAgainAtBill() && reset;
}

void SalesWindow::setChangeMode(bool changing) {
    按钮_修改->setVisible(changing);
    按钮_加入->setVisible(!changing);
}

void SalesWindow::resetClicked() {
    if (按钮_加入->isHidden()) setChangeMode(false);
    shell_.tellUnlessRead(resetAndLookAgain());
}

void SalesWindow::recomputeSubtotal() {
    编辑框_小计->setText(
        subtotalText(组合框_折扣->currentText(), 标签_单价->text(), 编辑框_数量->text()));
}

BillLine SalesWindow::enteredLine() const {
    return {日期框1->date(),
            组合框_编号->currentText(),
            编辑框_数量->text(),
            组合框_折扣->currentText(),
            编辑框_小计->text(),
            组合框_折扣原因->currentText(),
            组合框_款号->currentText(),
            组合框_杯型->currentText(),
            组合框_尺码->currentText(),
            组合框_颜色->currentText(),
            标签_单价->text(),
            shell_.currentUser};
}

// The bill was read back in the write itself, so what the window shows is what was committed.
bool SalesWindow::showWrittenBill(const BillOutcome& written) {
    showBill(*written.bill);
    const bool reset = resetSalesEntryFields();
    showTotal();
    return reset;
}

void SalesWindow::addBillLine() {
    const AddedLine added = sales::addBillLine(shell_.db, shell_.clock, bill_, enteredLine());
    if (added.problem != LineProblem::None) {
        const Notice notice = noticeFor(added.problem);
        tell(notice.text, notice.title);
        if (added.problem == LineProblem::UnknownProduct) shell_.tellUnlessRead(resetAndLookAgain());
        return;
    }
    if (!wentThrough(added.stored)) return;
    // The next product's code is typed at once (a catalogue of one product is chosen again by the
    // reset, which takes the keyboard on to the quantity).
    组合框_编号->setFocus();
    shell_.tellUnlessRead(showWrittenBill(added.stored));
}

// Without its product's price the change would store a subtotal of 0.
void SalesWindow::enterChangeMode() {
    const int row = 超级列表框_销售单->selectedRow();
    if (row < 0) return;
    const SaleLine line = bill_.lines().at(row);
    if (!picker_->lookUpLineProduct(line.productCode)) return;
    setChangeMode(true);
    编辑框_数量->setText(line.quantity);
    recomputeSubtotal();
}

void SalesWindow::storeChangedLine() {
    const int row = 超级列表框_销售单->selectedRow();
    if (row < 0) return;
    const BillOutcome changed = changeBillLine(
        shell_.db, bill_, bill_.lines().at(row),
        {编辑框_数量->text(), 组合框_折扣->currentText(), 编辑框_小计->text(),
         组合框_折扣原因->currentText(), 标签_单价->text()});
    if (!wentThrough(changed)) return;  // a failed write stays in change mode, to try again
    const bool reset = showWrittenBill(changed);
    setChangeMode(false);
    shell_.tellUnlessRead(reset);
}

void SalesWindow::deleteSelectedLine() {
    const int row = 超级列表框_销售单->selectedRow();
    if (row < 0) return;
    const BillOutcome deleted = deleteBillLine(shell_.db, bill_, bill_.lines().at(row));
    if (wentThrough(deleted)) showBill(*deleted.bill);
}

void SalesWindow::clearAmountsForNewChoice() {
    if (编辑框_小计->text().isEmpty()) return;
    编辑框_小计->clear();
    ui::setNoSelection(组合框_折扣);
    编辑框_数量->clear();
}

void SalesWindow::onSalesStyleNumberChosen() {
    clearAmountsForNewChoice();
    const std::optional<bool> exists = picker_->styleNumberExists();
    if (!exists) return shell_.tellReadFailed();
    if (!*exists) {
        tell(QStringLiteral("你输入的款号不存在，请重新输入！"));
        return;
    }
    picker_->refilterSalesAttributes();
}

void SalesWindow::onSalesAttributeChosen() {
    clearAmountsForNewChoice();
    picker_->refilterSalesAttributes();
}

}  // namespace sales
