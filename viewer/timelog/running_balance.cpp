#include "running_balance.h"

namespace korvzeit {

void AddRunningBalance(Summary& summary, int64_t start) {
  summary.hasRunningBalance = true;
  summary.balanceStart = start;
  if (summary.by == SummaryBy::kFile) {
    // Each file is a person's own account; the total is their sum.
    summary.closingBalance = 0;
    for (SummaryRow& row : summary.rows) {
      row.runningBalance = start + row.Balance();
      summary.closingBalance += row.runningBalance;
    }
    return;
  }
  int64_t balance = start;
  for (SummaryRow& row : summary.rows) {
    balance += row.Balance();
    row.runningBalance = balance;
  }
  summary.closingBalance = balance;
}

}  // namespace korvzeit
