// Symbol table records: their names, and the layer record with its colour.
#include "AcDb.h"
#include "AcRxDefineMembers.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  name = name_.c_str();
  return Acad::eOk;
}

namespace {

// Lengths count code units of ACHAR: bytes of ANSI text in a narrow build,
// UTF-16 or UTF-32 units in a wide one.
// The host's own blocks and anonymous blocks are named with a leading '*'.
bool isValidNameOf(std::basic_string_view<ACHAR> name, bool mayBeginWithStar) {
  constexpr std::size_t kMaxNameLength = 255;
  if (name.size() > kMaxNameLength) return false;
  if (mayBeginWithStar && !name.empty() && name.front() == ACRX_T('*')) name.remove_prefix(1);
  // A control character (a line end, a tab, Esc) would break every file and
  // command line that shows the name.
  const auto isControl = [](ACHAR unit) {
    // Bytes beyond ASCII are negative where char is signed: none is a control character.
    const auto code = static_cast<std::make_unsigned_t<ACHAR>>(unit);
    return code < 0x20 || code == 0x7F;
  };
  return !name.empty() && name.find_first_of(ACRX_T("<>/\\\":;?*|,=`")) == name.npos &&
         std::find_if(name.begin(), name.end(), isControl) == name.end();
}

} // namespace

bool AcDbSymbolTableRecord::isValidName(const ACHAR* name) {
  return name && isValidNameOf(name, false);
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!name || !isValidNameOf(name, AcDbBlockTableRecord::cast(this) != nullptr)) {
    return Acad::eInvalidInput;
  }
  if (table_) return table_->rename(*this, name);
  name_ = name;
  return Acad::eOk;
}

ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord)

// A new layer is white, as layer "0" of a new drawing.
AcDbLayerTableRecord::AcDbLayerTableRecord() { color_.setColorIndex(7); }

// The host gives no result here: a record not open for write keeps its colour.
void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  if (isWriteEnabled()) color_ = color;
}
