/*
 * Builds the sales window's form and wires its events: an entry group of product boxes and amount
 * fields, a bill list with an edit menu, and a settlement group of payment and bill buttons. The
 * constructor builds all three groups before it makes the picker, since the picker is handed the
 * entry group's boxes, and it sets up the first bill only after that, because setting up refills
 * the picker's lists. Closing the window asks the clerk to confirm first.
 */
#include "sales/sales_window.h"

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/list_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace sales {

namespace {

// The entry rows of 分组框1: a caption right-aligned before its box, a unit after some.
constexpr int kRowTop = 84;
// Rows are 25 apart and 22 high, which leaves 3 pixels between them; row 11 (单价) starts at 84 + 11
// × 25 = 359.
constexpr int kRowStep = 25;
constexpr int kCaptionWidth = 84;
constexpr int kBoxLeft = 92;
constexpr int kBoxWidth = 180;
constexpr int kRowHeight = 22;

// A caption spans x 4 to 88, and its box starts at 92, past a 4-pixel gap.
QRect captionAt(int row) { return {4, kRowTop + row * kRowStep, kCaptionWidth, kRowHeight}; }
QRect boxAt(int row, int width = kBoxWidth) {
    return {kBoxLeft, kRowTop + row * kRowStep, width, kRowHeight};
}
// A box followed by its unit "元".
QRect amountAt(int row) { return boxAt(row, kBoxWidth - 24); }
// The unit sits at 92 + 180 − 20 = 252, just right of an amount box that ends at 92 + 156 = 248.
QRect unitAt(int row) {
    return {kBoxLeft + kBoxWidth - 20, kRowTop + row * kRowStep, 20, kRowHeight};
}

}  // namespace

SalesWindow::SalesWindow(session::Shell& shell, QWidget* host)
    : HostedWindow(host, QStringLiteral("销售窗口"), QSize(743, 512)), shell_(shell) {
    setHidesOnLogout(true);
    buildEntryGroup();
    buildBillGroup();
    buildSettlementGroup();
    // The picker is given the seven code and attribute combos, the price label and the quantity
    // box, along with resetAndLookAgain as the callback it runs itself.
    picker_ = std::make_unique<SalesPicker>(
        shell_,
        SalesPicker::Controls{{组合框_编号, 组合框_助记码, 组合框_款号, 组合框_条形码, 组合框_杯型,
                               组合框_尺码, 组合框_颜色},
                              标签_单价,
                              编辑框_数量},
        [this] { return resetAndLookAgain(); });
    connectEvents();
    // Any list that failed to read during the first bill's setup is told once.
    shell_.tellUnlessRead(setUpSalesWindow());
}

SalesWindow::~SalesWindow() = default;

void SalesWindow::buildEntryGroup() {
    分组框1 = ui::addGroupBox(body(), "分组框1", {}, {4, 2, 282, 478});
    QWidget* group = 分组框1;

    分组框4 = ui::addGroupBox(group, "分组框4", QStringLiteral("你好！"), {8, 8, 266, 68});
    标签_店员 = ui::addLabel(分组框4, "标签_店员", {}, {10, 20, 84, 20});
    QLabel* cheer = ui::addLabel(分组框4, "标签1", QStringLiteral("要加油哦！"), {96, 20, 160, 20});
    QLabel* today = ui::addLabel(分组框4, "标签2", QStringLiteral("今天是："), {10, 42, 68, 20});
    标签_时间 = ui::addLabel(分组框4, "标签_时间", {}, {76, 42, 186, 20});
    // All four greeting labels, including the two fixed ones, get the same font height.
    for (QLabel* greeting : {标签_店员, cheer, today, 标签_时间}) ui::setFontHeight(greeting, 16);

    // The caption object names are kept exactly as they stand; only the caption text is shown.
    struct Row {
        const char* captionName;
        const char* caption;
    };
    const Row rows[] = {
        {"标签_销售日期1", "销售单号："}, {"标签_销售日期", "销售日期："},
        {"标签_销售日期18", "商品编号："}, {"标签_销售日期2", "条形码："},
        {"标签_销售日期3", "助记码："},   {"标签_销售日期16", "款号："},
        {"标签_销售日期4", "杯型："},     {"标签_销售日期5", "尺码："},
        {"标签_销售日期6", "颜色："},     {"标签_销售日期7", "数量："},
        {"标签_销售日期9", "折扣："},     {"标签_销售日期10", "单价："},
        {"标签_销售日期11", "小计："},    {"标签_销售日期13", "折扣原因："},
    };
    // Captions are placed by their index in rows, and the boxes below use the same row numbers, so
    // the two orders must match.
    for (int row = 0; row < int(std::size(rows)); ++row)
        ui::addLabel(group, rows[row].captionName, QString::fromUtf8(rows[row].caption),
                  captionAt(row), ui::kAlignRight);

    标签_销售单号 = ui::addLabel(group, "标签_销售单号", {}, boxAt(0));
    // The date box starts at today by the shell's clock; saleDateAllowed later limits how far back
    // it may go.
    日期框1 = ui::named(ui::makeDateBox(group, shell_.clock.now().date()), "日期框1", boxAt(1));
    组合框_编号 = ui::addComboBox(group, "组合框_编号", true, boxAt(2));
    组合框_条形码 = ui::addComboBox(group, "组合框_条形码", true, boxAt(3));
    组合框_助记码 = ui::addComboBox(group, "组合框_助记码", true, boxAt(4));
    组合框_款号 = ui::addComboBox(group, "组合框_款号", true, boxAt(5));
    // The third argument is false only for cup, size and colour.
    组合框_杯型 = ui::addComboBox(group, "组合框_杯型", false, boxAt(6));
    组合框_尺码 = ui::addComboBox(group, "组合框_尺码", false, boxAt(7));
    组合框_颜色 = ui::addComboBox(group, "组合框_颜色", false, boxAt(8));
    编辑框_数量 = ui::addLineEdit(group, "编辑框_数量", boxAt(9));
    组合框_折扣 = ui::addComboBox(group, "组合框_折扣", true, boxAt(10));
    // The price label and the subtotal box are narrower so that their "元" fits on the same row.
    标签_单价 = ui::addLabel(group, "标签_单价", {}, amountAt(11));
    ui::setFontHeight(标签_单价, 20, QFont::Black);
    ui::addLabel(group, "标签_销售日期14", QStringLiteral("元"), unitAt(11));
    编辑框_小计 = ui::addLineEdit(group, "编辑框_小计", amountAt(12));
    ui::addLabel(group, "标签_销售日期12", QStringLiteral("元"), unitAt(12));
    组合框_折扣原因 = ui::addComboBox(group, "组合框_折扣原因", true, boxAt(13));

    // 84 + 14 × 25 + 6 = 440 puts the buttons 6 pixels under where a fifteenth row would start,
    // below 折扣原因, which ends at 431.
    const int buttonsTop = kRowTop + 14 * kRowStep + 6;
    按钮_计算 = ui::addButton(group, "按钮_计算", QStringLiteral("计算"), {8, buttonsTop, 72, 28});
    按钮_重置 = ui::addButton(group, "按钮_重置", QStringLiteral("重置"), {86, buttonsTop, 72, 28});
    按钮_加入 =
        ui::addButton(group, "按钮_加入", QStringLiteral("加入销售单"), {164, buttonsTop, 108, 28});
    // 修改 takes 加入's exact geometry and starts hidden; setChangeMode shows only one of the two, so
    // they never overlap on screen.
    按钮_修改 = ui::addButton(group, "按钮_修改", QStringLiteral("修改"), 按钮_加入->geometry());
    按钮_修改->hide();
}

void SalesWindow::buildBillGroup() {
    分组框2 = ui::addGroupBox(body(), "分组框2", {}, {290, 2, 447, 304});
    // 销售编号 and 商品编号 have width 0 and stay hidden, yet they hold each line's id and product code as
    // cellsOf fills them.
    超级列表框_销售单 = ui::named(new ui::ListView(分组框2, {{"序号", 40},
                                                         {"款号", 70},
                                                         {"杯型", 45},
                                                         {"尺码", 45},
                                                         {"颜色", 45},
                                                         {"数量", 45},
                                                         {"单价", 45},
                                                         {"折后价", 50},
                                                         {"小计", 50},
                                                         {"销售编号", 0},
                                                         {"商品编号", 0}}),
                             "超级列表框_销售单", {3, 18, 441, 282});
    菜单_编辑 = ui::addPopupMenu(this, "菜单_编辑", QStringLiteral("编辑"));
    菜单项_修改 = 菜单_编辑->addAction(QStringLiteral("修改"));
    菜单项_删除 = 菜单_编辑->addAction(QStringLiteral("删除"));
}

void SalesWindow::buildSettlementGroup() {
    分组框3 = ui::addGroupBox(body(), "分组框3", {}, {290, 308, 447, 172});
    QWidget* group = 分组框3;
    // The assignments inside this list also set the two member labels, so that they share the
    // large font.
    QList<QLabel*> large = {
        ui::addLabel(group, "标签_销售日期8", QStringLiteral("总金额："), {8, 10, 92, 32}, ui::kAlignRight),
        标签_总金额 = ui::addLabel(group, "标签_总金额", {}, {104, 10, 150, 32}),
        ui::addLabel(group, "标签_总金额1", QStringLiteral("元"), {256, 10, 28, 32}),
        ui::addLabel(group, "标签_销售日期17", QStringLiteral("收款："), {8, 48, 92, 32}, ui::kAlignRight),
        ui::addLabel(group, "标签_销售日期15", QStringLiteral("找零："), {8, 86, 92, 32}, ui::kAlignRight),
        标签_找零 = ui::addLabel(group, "标签_找零", {}, {104, 86, 150, 32}),
        ui::addLabel(group, "标签_总金额2", QStringLiteral("元"), {256, 86, 28, 32}),
    };
    for (QLabel* label : large) ui::setFontHeight(label, 21, QFont::DemiBold);
    编辑框_收款 = ui::addLineEdit(group, "编辑框_收款", {104, 51, 150, 26});
    按钮_找零 = ui::addButton(group, "按钮_找零", QStringLiteral("找零"), {290, 50, 80, 28});
    按钮_挂起 = ui::addButton(group, "按钮_挂起", QStringLiteral("挂起"), {8, 130, 90, 32});
    按钮_取回挂起 = ui::addButton(group, "按钮_取回挂起", QStringLiteral("取回挂起"), {106, 130, 90, 32});
    按钮_废弃 = ui::addButton(group, "按钮_废弃", QStringLiteral("废弃"), {204, 130, 90, 32});
    按钮_确认买单 = ui::addButton(group, "按钮_确认买单", QStringLiteral("确认买单"), {318, 130, 120, 32});
}

void SalesWindow::connectEvents() {
    connect(按钮_重置, &QPushButton::clicked, this, &SalesWindow::resetClicked);
    // The edit menu pops up only when the bill has lines.
    connect(超级列表框_销售单, &ui::ListView::rightClicked, this, [this] {
        if (超级列表框_销售单->rowCount() > 0) ui::popUpAtMouse(菜单_编辑);
    });
    connect(菜单项_修改, &QAction::triggered, this, &SalesWindow::enterChangeMode);
    connect(菜单项_删除, &QAction::triggered, this, &SalesWindow::deleteSelectedLine);

    connect(按钮_计算, &QPushButton::clicked, this, &SalesWindow::recomputeSubtotal);
    // textEdited fires only on the clerk's typing and not on setText, so filling the quantity in
    // code does not recompute the subtotal here.
    connect(编辑框_数量, &QLineEdit::textEdited, this, &SalesWindow::recomputeSubtotal);
    connect(组合框_折扣, &QComboBox::activated, this, &SalesWindow::recomputeSubtotal);
    // With Enter, the keyboard moves from 数量 to 折扣 to 小计, and Enter on 小计 adds the line.
    ui::onEnter(编辑框_数量, [this] { 组合框_折扣->setFocus(); });
    ui::onEnter(组合框_折扣, [this] { 编辑框_小计->setFocus(); });
    ui::onEnter(编辑框_小计, [this] { addBillLine(); });
    connect(按钮_加入, &QPushButton::clicked, this, &SalesWindow::addBillLine);
    connect(按钮_修改, &QPushButton::clicked, this, &SalesWindow::storeChangedLine);

    connect(按钮_找零, &QPushButton::clicked, this, &SalesWindow::giveChange);
    ui::onEnter(编辑框_收款, [this] { giveChange(); });
    connect(按钮_确认买单, &QPushButton::clicked, this, &SalesWindow::checkOutBill);
    connect(按钮_挂起, &QPushButton::clicked, this, &SalesWindow::suspendBill);
    connect(按钮_取回挂起, &QPushButton::clicked, this, &SalesWindow::openRetrieveSuspended);
    connect(按钮_废弃, &QPushButton::clicked, this, &SalesWindow::abandonBill);

    // Each code box runs its own picker lookup whether it is chosen from the list or confirmed
    // with Enter.
    const std::pair<QComboBox*, void (SalesPicker::*)()> codeBoxes[] = {
        {组合框_编号, &SalesPicker::lookupSalesProductByCode},
        {组合框_条形码, &SalesPicker::lookupSalesProductByBarcode},
        {组合框_助记码, &SalesPicker::lookupSalesProductByMnemonic},
    };
    for (const auto& [box, lookup] : codeBoxes) {
        // The member pointer is called on picker_ only when the event fires.
        const auto run = [this, lookup] { (picker_.get()->*lookup)(); };
        connect(box, &QComboBox::activated, this, run);
        ui::onEnter(box, run);
    }
    connect(组合框_款号, &QComboBox::activated, this, &SalesWindow::onSalesStyleNumberChosen);
    ui::onEnter(组合框_款号, [this] { onSalesStyleNumberChosen(); });
    // Cup, size and colour react only to a choice from their lists and have no Enter handler.
    for (QComboBox* attribute : {组合框_杯型, 组合框_尺码, 组合框_颜色})
        connect(attribute, &QComboBox::activated, this, &SalesWindow::onSalesAttributeChosen);
}

void SalesWindow::closeEvent(QCloseEvent* event) {
    const ui::Answer answer = shell_.showMessage(
        QStringLiteral("请保存销售数据，窗口关闭后数据无法恢复。你确认要关闭销售窗口吗？"), 0x24,
        ui::kStandardTitle);
    // Any answer other than Yes keeps the window open, and the bill stays on it.
    if (answer == ui::Answer::Yes) event->accept();
    else event->ignore();
}

}  // namespace sales
