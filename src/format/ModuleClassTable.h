#pragma once
// Which module class a module type id is created as. The classes differ only in the name that
// titles a module's block in the report ("MOscB"); ids without a row give a plain "Module".
#include <cstdint>
#include <span>
#include <string_view>

namespace ps {

struct TModuleClassRow {
  uint8_t TypeId;
  std::string_view ClassName;
};

// 166 rows in ascending id order.
std::span<const TModuleClassRow> ModuleClassTable();
// The class name for the type id: "TModule" when the table has no row for it.
std::string_view ModuleClassName(uint8_t typeId);

}  // namespace ps
