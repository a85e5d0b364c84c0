#pragma once

#include <cstdint>

#include "tervane/database/database.h"
#include "tervane/foundation/system_handles.h"

/// Sets the folder in which CZlg::init() looks for bare file names. At most 299 characters are kept.
extern "C" TERVANE_API void Zlg_setBinFolder(const WideChar* folder);

#pragma pack(push, 1)

/// The texts of a user interface in several languages, read from a database.
///
/// Each text is a record of class "A0" whose object id is its number, with one string attribute from 1501 to
/// 1599 per language; record 0 holds the languages' names. Language 1512 is active at first, and stands in
/// wherever the active one has no text. The members give false for a text that is missing in both.
class TERVANE_API CZlg {
 public:
  struct idPairType {
    int32_t controlId;
    int32_t textId;
  };

  CZlg() = default;
  /// Takes nothing over.
  CZlg(const CZlg&) {}
  CZlg& operator=(const CZlg&) = delete;

  /// A name that has a backslash or starts with a slash is a path; any other lies in the bin folder.
  bool init(const WideChar* ddzName, const WideChar* dbName);
  bool ok() const { return ready_; }
  CZbase& zb() { return db_; }

  int16_t activeLanguageId() const { return activeLanguage_; }
  bool setActiveLanguage(int16_t attId);
  /// By its name in record 0, ignoring case.
  bool setActiveLanguage(const char* name);

  /// Keep the file open for many look-ups. The calls nest.
  bool openDiskfile();
  void closeDiskfile();

  bool fetchTextObject(int32_t textId);
  /// The text fetched last, in exactly this language.
  bool getCurrentTextInLng(int16_t attId, CWsz& text);

  /// A missing text gives an empty one, or the default. With a default, number 0 is never looked up.
  /// `bufLen` counts characters.
  bool getText(int32_t textId, CWsz& text);
  bool getText(int32_t textId, CWsz& text, const WideChar* defaultText);
  bool getText(int32_t textId, WideChar* buf, int bufLen);
  bool getText(int32_t textId, WideChar* buf, int bufLen, const WideChar* defaultText);

  /// The same, split at "|". The buffers hold 199 and 99 characters.
  bool getPrompt(int32_t textId, CWsz& col0, CWsz& col1);
  bool getPrompt(int32_t textId, CWsz& col0, CWsz& col1, const WideChar* defaultText);
  bool getPrompt(int32_t textId, WideChar* col0, WideChar* col1);
  bool getPrompt(int32_t textId, WideChar* col0, WideChar* col1, const WideChar* defaultText);

  /// These change nothing, and give false, when the text or the item is missing.
  bool setDlgItemText(HWND dialog, int controlId, int32_t textId);
  void setDlgItemTexts(HWND dialog, const idPairType* pairs, int n);
  bool setMenuItemText(HMENU menu, int commandId, int32_t textId);
  bool setSubMenuText(HMENU menu, int position, int32_t textId);
  bool setSubSubMenuText(HMENU menu, int position, int subPosition, int32_t textId);
  /// The caption becomes "prefix - text", or the prefix alone.
  bool setWndHeader(HWND window, const WideChar* prefix, int32_t textId);

 private:
  static constexpr int16_t kDefaultLanguage = 1512;

  bool ready_ = false;
  int16_t openCount_ = 0;
  int16_t activeLanguage_ = kDefaultLanguage;
  int16_t fallbackLanguage_ = kDefaultLanguage;
  CZbase db_;
};

#pragma pack(pop)

static_assert(sizeof(CZlg) == 7 + sizeof(CZbase));
