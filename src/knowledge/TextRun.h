#pragma once
// Texts kept one after the other in one buffer, by number: the texts of the values of a range,
// made once to be copied instead of computed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TTextRun {
public:
  void Add(std::string_view text) {
    FTexts.append(text);
    FEnds.push_back(static_cast<uint32_t>(FTexts.size()));
  }
  bool Empty() const { return FEnds.empty(); }
  // The text number i, which must exist.
  std::string_view Text(size_t i) const {
    uint32_t start = i == 0 ? 0 : FEnds[i - 1];
    return std::string_view(FTexts.data() + start, FEnds[i] - start);
  }

private:
  std::string FTexts;
  std::vector<uint32_t> FEnds;  // where each text ends
};

}  // namespace ps
