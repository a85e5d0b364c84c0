#pragma once

// Each of these may exist once at a time. Texts are kept as Latin-1, with '?' for other characters.

#include <string>
#include <vector>

#include "tests/support/user/hooks.h"

namespace tervane::test {

/// While it lives, message boxes are noted and answered instead of shown.
class MessageBoxRecorder {
 public:
  struct Box {
    std::string text;
    std::string caption;
    UINT type;
  };

  MessageBoxRecorder();

  std::vector<Box> boxes;
  int answer = IDOK;

 private:
  Hook hook_;
};

/// While it lives, popup menus are noted and answered instead of shown.
class PopupMenuRecorder {
 public:
  struct Item {
    UINT id;
    std::string text;  ///< Empty for a separator.
    bool enabled;
  };

  PopupMenuRecorder();

  std::vector<std::vector<Item>> menus;
  /// Of the last menu, on the screen.
  POINT place{};
  /// The id of the item to choose; 0, or an item that is missing or disabled, dismisses the menu.
  UINT choice = 0;

 private:
  Hook hook_;
};

}  // namespace tervane::test
