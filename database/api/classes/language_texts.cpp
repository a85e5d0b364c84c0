#include "tervane/database/language_texts.h"

#include <utility>

#include "foundation/io/file.h"
#include "foundation/memory/guard.h"
#include "foundation/text/letter_case.h"
#include "platform/user.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;

namespace {

constexpr char kTextClass[] = "A0";
constexpr int32_t kLanguageNamesId = 0;
constexpr int16_t kFirstLanguage = 1501;
constexpr int16_t kLastLanguage = 1599;
constexpr int kNameSize = 300;
constexpr int kFirstColumnSize = 199;
constexpr int kSecondColumnSize = 99;

WideChar binFolder[kNameSize];

WideString pathOf(WideView name) {
  if (name.find('\\') != name.npos || name.starts_with('/')) return WideString(name);
  return WideString(binFolder).append(WIDE("\\")).append(name);
}

void splitPrompt(const CWsz& text, CWsz& col0, CWsz& col1) {
  text.getColumn(col0, '|', 0);
  text.getColumn(col1, '|', 1);
}

/// The last two characters of the buffer are never text.
void copyColumn(WideChar* buffer, int size, const CWsz& column) {
  copyTerminated(buffer, size - 1, column.wsz());
  if (buffer != nullptr) buffer[size - 1] = 0;
}

}  // namespace

void Zlg_setBinFolder(const WideChar* folder) { copyTerminated(binFolder, kNameSize, viewOf(folder)); }

bool CZlg::init(const WideChar* ddzName, const WideChar* dbName) {
  db_.closeDatabase();
  openCount_ = 0;
  ready_ = guarded(false, [&] {
    const WideString ddzPath = pathOf(viewOf(ddzName)), dbPath = pathOf(viewOf(dbName));
    return fileExists(ddzPath.c_str()) && fileExists(dbPath.c_str()) &&
           db_.openDatabase(ddzPath.c_str(), dbPath.c_str(), false);
  });
  return ready_;
}

bool CZlg::setActiveLanguage(int16_t attId) {
  if (attId < kFirstLanguage || attId > kLastLanguage) return false;
  activeLanguage_ = attId;
  return true;
}

bool CZlg::setActiveLanguage(const char* name) {
  if (!fetchTextObject(kLanguageNamesId)) return false;
  for (int16_t language = kFirstLanguage; language <= kLastLanguage; ++language) {
    char stored[kNameSize];
    if (db_.getSz(language, stored, kNameSize) && equalIgnoringAsciiCase(stored, viewOf(name)))
      return setActiveLanguage(language);
  }
  return false;
}

bool CZlg::openDiskfile() {
  if (!ready_ || (!db_.isFileOpen() && !db_.lockForRead())) return false;
  ++openCount_;
  return true;
}

void CZlg::closeDiskfile() {
  if (openCount_ > 0) --openCount_;
  if (openCount_ == 0) db_.endLock();
}

bool CZlg::fetchTextObject(int32_t textId) {
  return db_.fetchEqualRec(kTextClass, static_cast<uint32_t>(textId));
}

bool CZlg::getCurrentTextInLng(int16_t attId, CWsz& text) {
  return db_.getWsz(attId, text) && !text.isEmpty();
}

bool CZlg::getText(int32_t textId, CWsz& text) {
  text.reset();
  return fetchTextObject(textId) &&
         (getCurrentTextInLng(activeLanguage_, text) || getCurrentTextInLng(fallbackLanguage_, text));
}

bool CZlg::getText(int32_t textId, CWsz& text, const WideChar* defaultText) {
  // The default may be the text that is to be replaced.
  CWsz found;
  if (textId != 0 && getText(textId, found)) {
    text = std::move(found);
    return true;
  }
  text.cpy(defaultText);
  return false;
}

bool CZlg::getText(int32_t textId, WideChar* buf, int bufLen) {
  CWsz text;
  const bool found = getText(textId, text);
  copyTerminated(buf, bufLen, text.wsz());
  return found;
}

bool CZlg::getText(int32_t textId, WideChar* buf, int bufLen, const WideChar* defaultText) {
  CWsz text;
  const bool found = getText(textId, text, defaultText);
  copyTerminated(buf, bufLen, text.wsz());
  return found;
}

bool CZlg::getPrompt(int32_t textId, CWsz& col0, CWsz& col1) {
  CWsz text;
  const bool found = getText(textId, text);
  splitPrompt(text, col0, col1);
  return found;
}

bool CZlg::getPrompt(int32_t textId, CWsz& col0, CWsz& col1, const WideChar* defaultText) {
  CWsz text;
  const bool found = getText(textId, text, defaultText);
  splitPrompt(text, col0, col1);
  return found;
}

bool CZlg::getPrompt(int32_t textId, WideChar* col0, WideChar* col1) {
  CWsz first, second;
  const bool found = getPrompt(textId, first, second);
  copyColumn(col0, kFirstColumnSize, first);
  copyColumn(col1, kSecondColumnSize, second);
  return found;
}

bool CZlg::getPrompt(int32_t textId, WideChar* col0, WideChar* col1, const WideChar* defaultText) {
  CWsz first, second;
  const bool found = getPrompt(textId, first, second, defaultText);
  copyColumn(col0, kFirstColumnSize, first);
  copyColumn(col1, kSecondColumnSize, second);
  return found;
}

bool CZlg::setDlgItemText(HWND dialog, int controlId, int32_t textId) {
  CWsz text;
  return getText(textId, text) && SetDlgItemTextW(dialog, controlId, text);
}

void CZlg::setDlgItemTexts(HWND dialog, const idPairType* pairs, int n) {
  const bool opened = openDiskfile();
  for (int i = 0; pairs != nullptr && i < n; ++i) setDlgItemText(dialog, pairs[i].controlId, pairs[i].textId);
  if (opened) closeDiskfile();
}

bool CZlg::setMenuItemText(HMENU menu, int commandId, int32_t textId) {
  CWsz text;
  return getText(textId, text) && ModifyMenuW(menu, commandId, MF_BYCOMMAND | MF_STRING, commandId, text);
}

bool CZlg::setSubMenuText(HMENU menu, int position, int32_t textId) {
  const HMENU subMenu = GetSubMenu(menu, position);
  CWsz text;
  return subMenu != nullptr && getText(textId, text) &&
         ModifyMenuW(menu, position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), text);
}

bool CZlg::setSubSubMenuText(HMENU menu, int position, int subPosition, int32_t textId) {
  const HMENU subMenu = GetSubMenu(menu, position);
  return subMenu != nullptr && setSubMenuText(subMenu, subPosition, textId);
}

bool CZlg::setWndHeader(HWND window, const WideChar* prefix, int32_t textId) {
  CWsz text, caption(prefix);
  const bool found = getText(textId, text);
  if (found) caption.cat(WIDE(" - ")).cat(text);
  SetWindowTextW(window, caption);
  return found;
}
