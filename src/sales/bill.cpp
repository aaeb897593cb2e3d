/*
 * Checks, prices, stores and settles the lines of a sales bill. Amounts are compared and computed
 * as rounded exact figures rather than doubles. Every write to a shown bill goes through
 * writeOnShownBill with a callback that returns an empty text on success or a failure text, and
 * most callbacks call readBack to refresh the outcome with the bill as stored. Paying marks the
 * lines and the header as paid and then moves each product's stock figures through deductStock.
 */
#include "sales/bill.h"

#include "sales/sales_picker.h"
#include "store/exact_number.h"
#include "store/free_numbers.h"
#include "store/numbers.h"
#include "store/stamps.h"
#include "store/typed_text.h"
#include "ui/messages.h"

#include <tuple>

namespace sales {

using store::ExactNumber;
using store::NumberKind;

namespace {

// A product read that fails is no answer about the product: the line is not stored.
LineProblem productProblem(store::Database& db, const QString& column, const QString& value,
                           LineProblem missing) {
    // A failed read maps to NotStored, no matching row to the caller's `missing` problem, and a
    // found product to None.
    const store::RecordSet product = firstProductWith(db, column, value);
    if (product.failed()) return LineProblem::NotStored;
    return product.atEnd() ? missing : LineProblem::None;
}

// The first failing check wins, in this order: product code, style number, sale date, quantity,
// price against the tag amount, then a chosen product.
LineProblem checkBillLine(store::Database& db, const QDate& today, const BillLine& line) {
    for (const auto& [column, value, missing] :
         {std::tuple{"编号", line.productCode, LineProblem::UnknownProduct},
          std::tuple{"款号", line.styleNumber, LineProblem::UnknownStyleNumber}})
        if (const LineProblem problem = productProblem(db, column, value, missing);
            problem != LineProblem::None)
            return problem;
    if (!saleDateAllowed(line.saleDate, today)) return LineProblem::SaleDateOutOfRange;
    if (line.quantity.isEmpty() || line.quantity == u"0") return LineProblem::NoQuantity;
    // Against the tag amount as the subtotal box shows it without a discount.
    const std::strong_ordering order =
        compareAmounts(line.subtotal, subtotalText({}, line.unitPrice, line.quantity));
    if (order < 0 && line.discountReason.isEmpty()) return LineProblem::ReasonNeeded;
    if (order > 0) return LineProblem::AboveTagPrice;
    if (line.productCode.isEmpty()) return LineProblem::NoProductChosen;
    return LineProblem::None;
}

}  // namespace

// Both amounts are rounded before they are subtracted. A difference inside ±0.0000001 counts as
// equal, so only larger gaps order the amounts.
std::strong_ordering compareAmounts(const QString& amount, const QString& other) {
    static const ExactNumber tolerance = *ExactNumber::of(QStringLiteral("0.0000001"));
    const ExactNumber difference =
        store::roundedFigure(amount).roundedPlus(store::roundedFigure(other).negated());
    if (difference < tolerance.negated()) return std::strong_ordering::less;
    if (difference > tolerance) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

// An empty discount and "不打折" both mean no discount.
bool isNoDiscount(const QString& discount) {
    return discount.isEmpty() || discount == u"不打折";
}

// Without a discount the result is the rounded price times the quantity. Otherwise the discount
// enters the rounded product through its tenth(), as a third factor.
QString subtotalText(const QString& discount, const QString& unitPrice, const QString& quantity) {
    const ExactNumber price = store::roundedFigure(unitPrice);
    const ExactNumber count = store::roundedFigure(quantity);
    if (isNoDiscount(discount)) return ExactNumber::roundedProduct({price, count}).text();
    return ExactNumber::roundedProduct({store::roundedFigure(discount).tenth(), price, count})
        .text();
}

// Without a discount the unit price text comes back unchanged, not rounded. Otherwise the result
// is the rounded product of the price and the discount's tenth().
QString discountedPrice(const QString& discount, const QString& unitPrice) {
    if (isNoDiscount(discount)) return unitPrice;
    return ExactNumber::roundedProduct(
               {store::roundedFigure(unitPrice), store::roundedFigure(discount).tenth()})
        .text();
}

// Empty when the received amount is short of the total beyond the tolerance. Otherwise the result
// is received minus total: 100 received on 86.5 gives 13.5.
std::optional<QString> changeFor(const QString& received, const QString& total) {
    if (compareAmounts(received, total) < 0) return std::nullopt;
    return store::roundedFigure(received).roundedPlus(store::roundedFigure(total).negated()).text();
}

// Inclusive at both ends. On day D, the days D-2, D-1 and D are allowed, while D-3 and D+1 are
// refused.
bool saleDateAllowed(const QDate& saleDate, const QDate& today) {
    return saleDate >= today.addDays(-2) && saleDate <= today;
}

Notice noticeFor(LineProblem problem) {
    const QString& standard = ui::kStandardTitle;
    switch (problem) {
    case LineProblem::None: return {};
    case LineProblem::UnknownProduct: return {"你输入的编号不存在！", ui::kRemindYouTitle};
    case LineProblem::UnknownStyleNumber: return {"你输入的款号不存在，请重新输入！", standard};
    case LineProblem::SaleDateOutOfRange:
        return {"不能录入超过2两天前的销售单和超过今天以后的销售单！", standard};
    case LineProblem::NoQuantity: return {"请输入商品数量！", standard};
    case LineProblem::ReasonNeeded: return {"由于最终价格比吊牌价低，你需要选择打折原因！", standard};
    case LineProblem::AboveTagPrice: return {"最终价格不能大于吊牌价！", standard};
    case LineProblem::NoProductChosen: return {"请选择商品！", standard};
    case LineProblem::NotStored: return {"加入销售单失败!", standard};
    }
    return {};
}

namespace {

// What the clerk typed for a line can be stored as typed: no control character, and a discount
// that prices the line ("inf" or "NaN" would price it at 0 without a word) within 折后价.
bool typingFits(const QString& quantity, const QString& discount, const QString& subtotal,
                const QString& reason) {
    return store::fitsAsNumber(discount, 100) &&
           store::isStorableTyping({quantity, discount, subtotal, reason});
}

}  // namespace

AddedLine addBillLine(store::Database& db, const store::Clock& clock, const ShownBill& bill,
                      const BillLine& line) {
    // "Today" is the clock's current date, so saleDateAllowed is judged against the injected
    // clock.
    if (const LineProblem problem = checkBillLine(db, clock.now().date(), line);
        problem != LineProblem::None)
        return {problem, {}};
    // A bill without a number would gather the lines of every other such bill.
    if (bill.number().isEmpty() ||
        !typingFits(line.quantity, line.discount, line.subtotal, line.discountReason))
        return {LineProblem::NotStored, {}};
    // The same text serves as the callback's failure result and as the outcome's message.
    const QString notStored = noticeFor(LineProblem::NotStored).text;
    // Inside the callback, takeLineNumbers gets the line id and the bill's document number, and
    // bill.isProposed() is passed so that a proposed number can be taken. The line is stored
    // unpaid with its 折后价 computed here, and readBack then reloads the bill under that document
    // number.
    return {LineProblem::None, writeOnShownBill(db, bill, notStored, [&](BillOutcome& outcome) {
                const std::optional<store::LineNumbers> numbers = store::takeLineNumbers(
                    db, clock, NumberKind::BillNumber, bill.number(), bill.isProposed());
                const bool stored = numbers && db.execute(
                    "insert into 销售模块(销售编号,销售时间,销售单号,商品编号,数量,折扣,折后价,小计,"
                    "折扣原因,状态,款号,杯型,尺码,颜色,单价,销售人员)"
                    "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {numbers->lineId, store::toDateStamp(line.saleDate), numbers->document,
                     line.productCode, line.quantity, line.discount,
                     discountedPrice(line.discount, line.unitPrice), line.subtotal,
                     line.discountReason, kUnpaidStatus, line.styleNumber, line.cup, line.size,
                     line.colour, line.unitPrice, line.salesperson});
                return stored && readBack(db, numbers->document, outcome) ? QString() : notStored;
            })};
}

// The line is reached by its row key only once the whole bill, that line with it, was found
// exactly as shown in this transaction.
BillOutcome changeBillLine(store::Database& db, const ShownBill& bill, const SaleLine& line,
                           const LineChange& change) {
    // Runs the same typing check as adding a line, before any write. The line is addressed by its
    // row key, and 折后价 is recomputed from the new discount.
    const QString failed = QStringLiteral("修改失败!");
    if (!typingFits(change.quantity, change.discount, change.subtotal, change.discountReason))
        return {BillOutcome::Failed, failed, {}};
    return writeOnShownBill(db, bill, failed, [&](BillOutcome& outcome) {
        const bool changed = db.execute(
            "update 销售模块 set 数量 =?, 折扣 =?, 折后价 =?, 小计 =?, 折扣原因 =? where rowid =?",
            {change.quantity, change.discount, discountedPrice(change.discount, change.unitPrice),
             change.subtotal, change.discountReason, line.rowKey});
        return changed && readBack(db, bill.number(), outcome) ? QString() : failed;
    });
}

BillOutcome deleteBillLine(store::Database& db, const ShownBill& bill, const SaleLine& line) {
    const QString failed = QStringLiteral("删除失败！");
    return writeOnShownBill(db, bill, failed, [&](BillOutcome& outcome) {
        if (!db.execute("delete from 销售模块 where rowid =?", {line.rowKey}) ||
            !readBack(db, bill.number(), outcome))
            return failed;
        // Once the last line is gone and the bill has no headers, the outcome holds a fresh
        // proposed bill under the same number.
        if (outcome.bill->lines().empty() && outcome.bill->headers() == BillHeaders::None)
            outcome.bill = ShownBill::proposed(bill.number());
        return QString();
    });
}

BillOutcome suspendBill(store::Database& db, const store::Clock& clock, const ShownBill& bill,
                        const QDate& saleDate, const QString& salesperson) {
    const QString failed = QStringLiteral("挂起失败");
    return writeOnShownBill(db, bill, failed, [&](BillOutcome&) {
        // The piece total is the sum of the stored quantities, while the amount is the total as
        // shown. A header number is taken only after that sum was read.
        const store::RecordSet pieces =
            db.query("select sum(数量) from 销售模块 where 销售单号 =?", {bill.number()});
        const std::optional<QString> number =
            pieces.failed() ? std::nullopt
                            : store::takeFreeNumber(db, clock, NumberKind::BillHeaderNumber);
        const bool written =
            number &&
            db.execute("insert into 销售管理总模块(编号,销售日期,销售单号,总件数,销售总金额,"
                       "销售人员,状态)values(?,?,?,?,?,?,?)",
                       {*number, store::toDateStamp(saleDate) + store::makeTimeStamp(clock),
                        bill.number(), pieces.text(1), bill.total(), salesperson, kSuspendedStatus});
        return written ? QString() : failed;
    });
}

store::RecordSet suspendedHeaders(store::Database& db) {
    // The caller must check failed() on the result: an empty set does not by itself mean that no
    // bill is suspended.
    return db.query("select * from 销售管理总模块 where 状态 =?", {kSuspendedStatus});
}

// The bill as shown has every line unpaid: its headers go, and every line of it.
BillOutcome abandonBill(store::Database& db, const ShownBill& bill) {
    const QString linesFailed = QStringLiteral("删除失败");
    return writeOnShownBill(db, bill, linesFailed, [&](BillOutcome&) {
        // The headers are deleted first and report their own message. Only unpaid lines are then
        // deleted.
        if (!db.execute("delete from 销售管理总模块 where 销售单号 =?", {bill.number()}))
            return QStringLiteral("总模块删除失败");
        if (!db.execute("delete from 销售模块 where 销售单号 =? and 状态 =?", {bill.number(), kUnpaidStatus}))
            return linesFailed;
        return QString();
    });
}

// The bill as shown has every line unpaid: each is paid once, on the very amounts the clerk took
// payment on, and the deduction over the bill's lines takes exactly their quantities.
BillOutcome payBill(store::Database& db, const ShownBill& bill) {
    const QString writeFailed = QStringLiteral("数据库写入失败！");
    return writeOnShownBill(db, bill, writeFailed, [&](BillOutcome&) {
        // Lines are switched from unpaid to paid, the header is set to paid, and only then is
        // stock deducted. Each stage has its own failure text.
        if (!db.execute("update 销售模块 set 状态 =? where 销售单号 =? and 状态 =?",
                        {kPaidStatus, bill.number(), kUnpaidStatus}) ||
            !db.execute("update 销售管理总模块 set 状态 =? where 销售单号 =?", {kPaidStatus, bill.number()}))
            return writeFailed;
        if (!deductStock(db, bill.number())) return QStringLiteral("扣减库存失败");
        return QString();
    });
}

// Sums the quantities per product code and moves the first stock row for each: 销售出库 goes up and
// 实际库存 goes down. For example, 3 sold with 销售出库 at 5 and 实际库存 at 20 writes 8 and 17.
bool deductStock(store::Database& db, const QString& billNumber) {
    store::RecordSet sold = db.query(
        "select 商品编号,sum(数量) from 销售模块 where 销售单号 =? group by 商品编号", {billNumber});
    if (sold.failed()) return false;
    for (; !sold.atEnd(); sold.moveNext()) {
        const QString product = sold.text(1);
        const std::optional<ExactNumber> quantity = store::exactFigure(sold.text(2));
        // The row read is the row written: other rows sharing the code keep their own figures.
        const store::RecordSet stock = db.query(
            "select rowid,销售出库,实际库存 from 库存表 where 商品编号 =? limit 1", {product});
        if (!quantity || stock.failed()) return false;
        // A product with no stock row is skipped: the deduction still succeeds for the others.
        if (stock.atEnd()) continue;
        // A stock figure is written exactly or the deduction fails.
        const std::optional<QString> soldOut = store::movedFigure(stock.text(2), *quantity);
        const std::optional<QString> actual = store::movedFigure(stock.text(3), quantity->negated());
        // Stops at the first figure that cannot be carried exactly, or at the first failed write.
        if (!soldOut || !actual ||
            !db.execute("update 库存表 set 销售出库 =?,实际库存 =? where rowid =?",
                        {*soldOut, *actual, stock.text(1)}))
            return false;
    }
    return true;
}

}  // namespace sales
