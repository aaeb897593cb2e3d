/*
 * Reads a bill's lines and headers from the file and builds the ShownBill a window holds, then
 * judges a fresh read against it. readBill reads lines first and headers only after, readBillNow
 * runs that pair in one transaction, and lookAtShownBill and writeOnShownBill both decide through
 * outcomeOfLook. Because they share that rule, a check made before asking the clerk agrees with
 * the check a write repeats inside its own transaction. The caller's writes run only after that
 * second check passes, and only a commit yields Done.
 */
#include "sales/shown_bill.h"

#include "store/exact_number.h"
#include "store/transaction.h"
#include "ui/messages.h"

#include <algorithm>

namespace sales {

bool SaleLine::isUnpaid() const { return status == kUnpaidStatus; }

// Summed exactly here: SQL sums in double, and the text of its sum cannot keep a fifteenth digit
// apart from the noise (123456789012344 would read 123456789012340).
QString makeBillTotal(const std::vector<SaleLine>& lines) {
    store::ExactSum total;
    bool anyAmount = false;
    for (const SaleLine& line : lines) {
        // An empty cell adds nothing but does not count as an amount.
        if (line.subtotal.isEmpty()) continue;  // NULL
        anyAmount = true;
        total.add(store::roundedFigure(line.subtotal));
    }
    // With no lines, or only empty subtotals, the total is "" rather than a zero figure.
    return anyAmount ? total.cutTo(2).text() : QString();
}

ShownBill ShownBill::proposed(const QString& number) {
    ShownBill bill;
    bill.number_ = number;
    return bill;
}

ShownBill ShownBill::stored(const QString& number, std::vector<SaleLine> lines,
                            BillHeaders headers) {
    ShownBill bill;
    bill.number_ = number;
    // A default bill is proposed; only this factory marks one as stored.
    bill.proposed_ = false;
    bill.headers_ = headers;
    // The total is taken before the lines are moved in, since the move leaves the argument empty.
    bill.total_ = makeBillTotal(lines);
    bill.lines_ = std::move(lines);
    return bill;
}

namespace {

std::optional<std::vector<SaleLine>> readLines(store::Database& db, const QString& number) {
    const store::RecordSet rows = db.query(
        "select rowid,状态,销售编号,销售时间,商品编号,款号,杯型,尺码,颜色,数量,单价,折扣,折后价,小计,"
        "折扣原因,销售人员 from 销售模块 where 销售单号 =?",
        {number});
    if (rows.failed()) return std::nullopt;
    std::vector<SaleLine> lines;
    lines.reserve(rows.rowCount());
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        const auto cell = [&](size_t column) { return rows.cell(row, column); };
        // The braces fill SaleLine in field order, so the select's column order must match it:
        // rowid goes to rowKey and 销售人员 to salesperson.
        lines.push_back({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7),
                         cell(8), cell(9), cell(10), cell(11), cell(12), cell(13), cell(14),
                         cell(15)});
    }
    return lines;
}

std::optional<BillHeaders> readHeaders(store::Database& db, const QString& number) {
    const store::RecordSet headers =
        db.query("select 状态 from 销售管理总模块 where 销售单号 =?", {number});
    if (headers.failed()) return std::nullopt;
    BillHeaders standing = BillHeaders::None;
    for (size_t row = 0; row < headers.rowCount(); ++row) {
        // One paid header settles it at once; otherwise any header row makes the bill Suspended,
        // and none leaves it None.
        if (headers.cell(row, 0) == kPaidStatus) return BillHeaders::Paid;
        standing = BillHeaders::Suspended;
    }
    return standing;
}

}  // namespace

std::optional<ShownBill> readBill(store::Database& db, const QString& number) {
    std::optional<std::vector<SaleLine>> lines = readLines(db, number);
    // Headers are read only when the lines were, and a failure of either gives nothing.
    const std::optional<BillHeaders> headers = lines ? readHeaders(db, number) : std::nullopt;
    if (!headers) return std::nullopt;
    return ShownBill::stored(number, std::move(*lines), *headers);
}

std::optional<ShownBill> readBillNow(store::Database& db, const QString& number) {
    std::optional<ShownBill> bill;
    const bool read = store::readTogether(db, [&] {
        bill = readBill(db, number);
        return bill.has_value();
    });
    // A bill read inside a transaction that then failed is dropped.
    return read ? bill : std::nullopt;
}

namespace {

// Paid or abandoned elsewhere, the bill is gone: a line or header of it paid, the headers it was
// shown on deleted, or nothing of it left. A bill whose lines were all deleted while a header
// stands is still open, and changed like any other difference.
BillOutcome::Kind standing(const ShownBill& shown, const ShownBill& now) {
    const bool paid = now.headers() == BillHeaders::Paid ||
                      std::any_of(now.lines().begin(), now.lines().end(),
                                  [](const SaleLine& line) { return !line.isUnpaid(); });
    // For example, a bill shown Suspended and now with no header is gone. A bill shown None that
    // now has no header but still has lines is only compared line by line.
    const bool abandoned = now.headers() == BillHeaders::None &&
                           (shown.headers() != BillHeaders::None || now.lines().empty());
    if (paid || abandoned) return BillOutcome::GoneElsewhere;
    // Every column is compared, rowKey and status included.
    return now.lines() == shown.lines() ? BillOutcome::Done : BillOutcome::ChangedElsewhere;
}

// Done while the bill read now stands as shown; otherwise the refusal, with the bill as found.
BillOutcome outcomeOfLook(const ShownBill& shown, ShownBill now) {
    const BillOutcome::Kind kind = standing(shown, now);
    if (kind == BillOutcome::Done) return {};
    return {kind, {}, std::move(now)};
}

}  // namespace

BillOutcome lookAtShownBill(store::Database& db, const ShownBill& shown) {
    // A proposed bill has nothing stored to differ from.
    if (shown.isProposed()) return {};
    std::optional<ShownBill> now = readBillNow(db, shown.number());
    if (!now) return {BillOutcome::Failed, ui::kReadFailedText, {}};
    return outcomeOfLook(shown, std::move(*now));
}

BillOutcome writeOnShownBill(store::Database& db, const ShownBill& shown, const QString& failed,
                             const std::function<QString(BillOutcome&)>& writes) {
    // Starting as Failed with the action's message, a read, begin or commit that fails needs no
    // further setting.
    BillOutcome outcome{BillOutcome::Failed, failed, {}};
    const bool committed = store::inTransaction(db, [&] {
        if (!shown.isProposed()) {
            std::optional<ShownBill> now = readBill(db, shown.number());
            // Returning false rolls back the transaction, and the outcome keeps `failed`.
            if (!now) return false;
            if (BillOutcome look = outcomeOfLook(shown, std::move(*now));
                look.kind != BillOutcome::Done) {
                outcome = std::move(look);
                return false;
            }
        }
        // The writes may fill outcome.bill through readBack; a non-empty message rolls everything
        // back.
        outcome.failure = writes(outcome);
        return outcome.failure.isEmpty();
    });
    if (committed) return {BillOutcome::Done, {}, std::move(outcome.bill)};
    // GoneElsewhere and ChangedElsewhere carry the bill as found.
    if (outcome.kind != BillOutcome::Failed) return outcome;
    // What a write read back was rolled back with it.
    return {BillOutcome::Failed, outcome.failure.isEmpty() ? failed : outcome.failure, {}};
}

bool readBack(store::Database& db, const QString& number, BillOutcome& outcome) {
    // A failed read leaves outcome.bill empty, replacing anything set before.
    outcome.bill = readBill(db, number);
    return outcome.bill.has_value();
}

}  // namespace sales
