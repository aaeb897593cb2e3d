#include "sales/shown_bill.h"

#include "store/exact_number.h"
#include "store/transaction.h"
#include "ui/messages.h"

#include <algorithm>

namespace sales {

bool SaleLine::isUnpaid() const { return status == u"未确认"; }

// Summed exactly here: SQL sums in double, and the text of its sum cannot keep a fifteenth digit
// apart from the noise (123456789012344 would read 123456789012340).
QString makeBillTotal(const std::vector<SaleLine>& lines) {
    store::ExactSum total;
    bool anyAmount = false;
    for (const SaleLine& line : lines) {
        if (line.subtotal.isEmpty()) continue;  // NULL
        anyAmount = true;
        total.add(store::roundedFigure(line.subtotal));
    }
    return anyAmount ? total.cutTo(2).text() : QString();
}

std::optional<std::vector<SaleLine>> readBillLines(store::Database& db, const QString& billNumber) {
    const store::RecordSet rows =
        db.query("select rowid,状态,销售编号,商品编号,款号,杯型,尺码,颜色,数量,单价,折后价,小计 "
                 "from 销售模块 where 销售单号 =?",
                 {billNumber});
    if (rows.failed()) return std::nullopt;
    std::vector<SaleLine> lines;
    lines.reserve(rows.rowCount());
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        const auto cell = [&](size_t column) { return rows.cell(row, column); };
        lines.push_back({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7),
                         cell(8), cell(9), cell(10), cell(11)});
    }
    return lines;
}

ShownBill ShownBill::proposed(const QString& number) {
    ShownBill bill;
    bill.number_ = number;
    return bill;
}

ShownBill ShownBill::stored(const QString& number, std::vector<SaleLine> lines) {
    ShownBill bill;
    bill.number_ = number;
    bill.proposed_ = false;
    bill.total_ = makeBillTotal(lines);
    bill.lines_ = std::move(lines);
    return bill;
}

namespace {

// A paid line, or none left of those shown, ends the bill; any other difference is a change.
BillOutcome::Kind standing(const ShownBill& shown, const std::vector<SaleLine>& now) {
    const bool anyPaid = std::any_of(now.begin(), now.end(),
                                     [](const SaleLine& line) { return !line.isUnpaid(); });
    if (anyPaid || (now.empty() && !shown.lines().empty())) return BillOutcome::GoneElsewhere;
    return now == shown.lines() ? BillOutcome::Done : BillOutcome::ChangedElsewhere;
}

// Done while the bill read now stands as shown; otherwise the refusal, with the bill as found.
std::optional<BillOutcome> refusalOf(const ShownBill& shown, std::vector<SaleLine> now) {
    const BillOutcome::Kind kind = standing(shown, now);
    if (kind == BillOutcome::Done) return std::nullopt;
    return BillOutcome{kind, {}, ShownBill::stored(shown.number(), std::move(now))};
}

}  // namespace

BillOutcome lookAtShownBill(store::Database& db, const ShownBill& shown) {
    if (shown.isProposed()) return {};
    std::optional<std::vector<SaleLine>> now = readBillLines(db, shown.number());
    if (!now) return {BillOutcome::Failed, ui::kReadFailedText, {}};
    return refusalOf(shown, std::move(*now)).value_or(BillOutcome());
}

BillOutcome writeOnShownBill(store::Database& db, const ShownBill& shown, const QString& failed,
                             const std::function<QString(BillOutcome&)>& writes) {
    BillOutcome outcome{BillOutcome::Failed, failed, {}};
    const bool committed = store::inTransaction(db, [&] {
        if (!shown.isProposed()) {
            std::optional<std::vector<SaleLine>> now = readBillLines(db, shown.number());
            if (!now) return false;
            if (std::optional<BillOutcome> refusal = refusalOf(shown, std::move(*now))) {
                outcome = std::move(*refusal);
                return false;
            }
        }
        outcome.failure = writes(outcome);
        return outcome.failure.isEmpty();
    });
    if (committed) return {BillOutcome::Done, {}, std::move(outcome.bill)};
    if (outcome.kind != BillOutcome::Failed) return outcome;
    // What a write read back was rolled back with it.
    return {BillOutcome::Failed, outcome.failure.isEmpty() ? failed : outcome.failure, {}};
}

bool readBack(store::Database& db, const QString& number, BillOutcome& outcome) {
    std::optional<std::vector<SaleLine>> lines = readBillLines(db, number);
    if (lines) outcome.bill = ShownBill::stored(number, std::move(*lines));
    return lines.has_value();
}

}  // namespace sales
