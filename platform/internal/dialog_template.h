// Dialog templates as the "DIALOG" text resources hold them, in dialog units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::detail {

enum class ControlKind { Static, Icon, Edit, List, UpDown, Check, TrackBar, SipPref };

struct ControlTemplate {
  ControlKind kind;
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::u16string text;                      // static and check-box label
  int resource = 0;                         // icon: its resource id
  int buddy = 0;                            // up-down: the list it spins
  int rangeMin = 0, rangeMax = 100;         // track bar
  int limit = 0;                            // edit box: most characters, 0 for no limit
  bool tabStop = false;
  bool border = false;
};

struct DialogTemplate {
  uint16_t id = 0;
  std::u16string title;
  int width = 0, height = 0;  // dialog units
  std::u16string fontFace = u"System";
  int pointSize = 8;
  std::vector<ControlTemplate> controls;
};

// Reads a template; nullopt with *error naming the line when it is damaged.
//
//   title "New High Score"           size 100 93              font "System" 8
//   static ID X Y W H "text"         icon ID X Y W H RESOURCE
//   edit ID X Y W H [limit N]        list ID X Y W H
//   updown ID BUDDY                  check ID X Y W H "label"
//   trackbar ID X Y W H [range MIN MAX] [border] [tabstop]
//   sippref ID X Y W H
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error);
// The template resource id, read; nullopt when there is none or it is damaged.
std::optional<DialogTemplate> LoadDialogTemplate(uint16_t id);

}  // namespace plat::detail
