/*
 * Owns the value types through a vector of unique pointers and sorts by swapping those pointers,
 * so the records stay where they are. A pointer from GetKnowledge therefore still names the same
 * entry after SortByRangeType, while an index may name another.
 */
#include "knowledge/ParamKnowledgeTable.h"

#include <utility>

#include "common/Errors.h"
#include "common/TextCompare.h"

namespace ps {

TParamKnowledge* TParamKnowledgeTable::GetKnowledge(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return FEntries[index].get();
}

void TParamKnowledgeTable::AddKnowledge(std::unique_ptr<TParamKnowledge> knowledge) {
  if (!knowledge) throw EAssertionFailed("TParamKnowledgeTable.AddKnowledge: can't add <nil> knowledge");
  FEntries.push_back(std::move(knowledge));
}

void TParamKnowledgeTable::SortByRangeType() {
  if (GetCount() < 2) return;
  auto compare = [this](int a, int b) { return CompareText(FEntries[a]->RangeType, FEntries[b]->RangeType); };
  // The quicksort the order of equal RangeTypes depends on; kept exactly as it always worked.
  auto sort = [&](auto& self, int lo, int hi) -> void {
    int i;
    do {
      i = lo;
      int j = hi, p = (lo + hi) / 2;
      do {
        while (compare(i, p) < 0) ++i;
        while (compare(j, p) > 0) --j;
        if (i <= j) {
          std::swap(FEntries[i], FEntries[j]);
          // The pivot is known by its index, so the index must follow when the swap moves the
          // entry: with p 2 and a swap of 2 and 4, p becomes 4.
          if (p == i) p = j;
          else if (p == j) p = i;
          ++i;
          --j;
        }
      } while (i <= j);
      // The left part is sorted by recursion, the right part by another turn of the outer loop.
      if (lo < j) self(self, lo, j);
      lo = i;
    } while (i < hi);
  };
  sort(sort, 0, GetCount() - 1);
}

}  // namespace ps
