#pragma once
// The design-conditions window of the page (see form_binding.cpp). Every answer is JSON
// text (UTF-8) but Save's and Load's, which are a message ("" when all went well).

#include <string>

namespace stelvar::web {

// The pages and groups of the form: {"pages":[{"title","sheet"?,"groups":[{"title",
// "items":[{"name","label"?,"flag"?,"derived"?}],"when"?,"index"?}]}]}; a group with "when" shows while that
// selection control has "index" chosen, a page with "sheet" while that sheet is visible;
// a "flag" item is a box the desktop shows as a check box (text "TRUE" when checked), a
// "derived" item one shown with its derived value beside it (Derived()).
std::string Layout();
// Every control: {NAME: {"kind","label","enabled","visible","text"|"checked"|"index",
// "items"?,"cells"?,"range"?,"hint"?}}.
std::string State();
// A change as the user makes it (how: "text", "index", "checked", "click", "cell" with
// value "ROW,COLUMN", or "cell:ROW,COLUMN" with the typed text): {"changed":{NAME:state},
// "error"?}.
std::string Set(const std::string& name, const std::string& value, const std::string& how);
// The range check of a box as the user leaves it: the run's message, or "".
std::string BoxMessage(const std::string& name);
// The live status: summary rows, verdicts, the outline to scale.
std::string Live();
// The values the method derives for the boxes of (5)指定値, as that page shows them
// beside the boxes: {NAME: "0.2461" | "－"}.
std::string Derived();
// The question before 計算開始 (the load combination to be calculated) or 一括計算, as
// the desktop program asks it (lines end in CR).
std::string Question(bool pair);
// Loads a design-conditions file into the form, saves the form as one.
std::string Load(const std::string& path);
std::string Save(const std::string& path);
// "６．設計基準": the choice of a design standard and the boxes it asks for, as the
// desktop's row shows them: {"entries":[names],"chosen","default","factor","ground",
// "zone","asksFactor","asksGround","tip"}.
std::string StandardState();
// A change of the row (what: "choose" with the entry's index, "factor" with the typed
// text, "ground" with 0–3, "zone" with 0–3 for none, A, B, C), kept in the conditions
// as the desktop keeps it: the row's state again.
std::string SetStandard(const std::string& what, const std::string& value);
// A profile file of the engineer's own (ファイルから読み込む...) chosen as the desktop
// chooses it: "" when it was read, else the desktop's message (lines end in CR).
std::string LoadStandardProfile(const std::string& path);
// What stops 計算開始 with the chosen standard (the desktop's message), or "".
std::string StandardRefusal();
// The form as the program starts.
void Reset();

}  // namespace stelvar::web
