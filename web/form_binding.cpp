// The design-conditions window for the page: the same window model as the desktop
// program's (DesignConditionsForm with its reactions, the allowable-stress window beside
// it), its pages (1)-(5) and the panels around them as the desktop lays them out, and the
// live status of src/live. The page builds its form from Layout() and State() and sends
// every change through Set(), as a widget of the desktop's window sends it to the model;
// nothing of the model is repeated in JavaScript.

#include "form_binding.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "documents/design_file.h"
#include "engine/user_values.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "forms/seismic_zones.h"
#include "live/field_check.h"
#include "live/live_status.h"
#include "report/pair_report.h"
#include "run/derived_values.h"
#include "run/pair_run.h"
#include "run/run_driver.h"
#include "run/standard_choice.h"
#include "text/number.h"
#include "text/safe_text.h"

namespace stelvar::web {
namespace {

using nlohmann::json;

// The three models the page edits at once. Set copies the design case from Conditions into
// Stresses, Load and Reset replace the members together, and the run and standard calls read all
// three.
struct Window {
    DesignConditionsForm Conditions;
    AllowableStressForm Stresses;
    StandardChoice Standard;
};

// Created on the first call and kept until the program ends, so every entry point in this file
// works on the same window. Load and Reset assign its members and never replace the object itself.
Window& Current() {
    static std::unique_ptr<Window> window = std::make_unique<Window>();
    return *window;
}

// One box or choice of a group: its control and, where the desktop's window shows
// another text beside it than the box's own label, that text.
struct Item {
    // The control's name in the ControlStore. An empty Label leaves out "label", so the page uses
    // the control's own label from State().
    std::string Name;
    std::string Label;
    bool Flag = false;  // a box the desktop shows as a check box: "TRUE" when checked, else empty
    bool Derived = false;  // an override of (5)指定値, shown with the value derived without it
};
// Builds one group's JSON. Empty labels and false flags are left out. "when"/"index" are written
// only when whenControl is given, so the default -1 never reaches the page. Example: Group("重力式",
// items, "PageControl2", 0) gives {"title":"重力式","items":[...],"when":"PageControl2","index":0}.
json Group(std::string_view title, std::vector<Item> items, std::string_view whenControl = {}, int whenIndex = -1) {
    json g;
    g["title"] = std::string(title);
    g["items"] = json::array();
    for (Item& i : items) {
        json item;
        item["name"] = i.Name;
        if (!i.Label.empty()) item["label"] = i.Label;
        if (i.Flag) item["flag"] = true;
        if (i.Derived) item["derived"] = true;
        g["items"].push_back(std::move(item));
    }
    if (!whenControl.empty()) {
        g["when"] = std::string(whenControl);
        g["index"] = whenIndex;
    }
    return g;
}
// "sheet" is written only when given. Of the pages built below, only the (3) page passes one
// ("TabSheet7").
json Page(std::string_view title, std::vector<json> groups, std::string_view sheet = {}) {
    json p;
    p["title"] = std::string(title);
    if (!sheet.empty()) p["sheet"] = std::string(sheet);
    p["groups"] = std::move(groups);
    return p;
}

// What the page shows of a control: its kind, label, value and state.
const char* KindName(ControlKind kind) {
    // Maps a control kind to the short name the page switches on.
    switch (kind) {
    case ControlKind::Edit: return "edit";
    case ControlKind::ComboBox: return "combo";
    case ControlKind::CheckBox: return "check";
    case ControlKind::RadioGroup: return "radio";
    case ControlKind::PageControl: return "pages";
    case ControlKind::TabControl: return "tabs";
    case ControlKind::TabSheet: return "sheet";
    case ControlKind::StringGrid: return "grid";
    case ControlKind::ListBox: return "list";
    case ControlKind::Label: return "label";
    case ControlKind::Button: return "button";
    }
    // Reached only for a value that none of the listed cases names. Such a control is then shown
    // as an edit box.
    return "edit";
}

// Kind, enabled and visible are always written. The other fields depend on the kind: edit and
// combo get text (a combo gets its items too), a check box gets checked, selection controls get
// items and index, and a grid gets cells. Label, button and sheet get only the common fields.
json StateOf(const ControlStore& controls, const std::string& name) {
    const ControlState& s = controls.State(name);
    json j;
    j["kind"] = KindName(s.Kind);
    j["enabled"] = s.Enabled;
    j["visible"] = s.Visible;
    switch (s.Kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
        j["text"] = s.Text;
        if (s.Kind == ControlKind::ComboBox) j["items"] = s.Items;
        break;
    case ControlKind::CheckBox: j["checked"] = s.Checked; break;
    case ControlKind::RadioGroup:
    case ControlKind::PageControl:
    case ControlKind::TabControl:
    case ControlKind::ListBox:
        j["items"] = s.Items;
        j["index"] = s.ItemIndex;
        break;
    case ControlKind::StringGrid: j["cells"] = s.Cells; break;
    default: break;
    }
    if (!s.Caption.empty()) j["caption"] = s.Caption;
    if (!s.Hint.empty()) j["hint"] = s.Hint;
    const std::string label = BoxLabel(name);
    // BoxLabel's text wins over the caption. When both are empty, "label" is still written, as an
    // empty string.
    j["label"] = !label.empty() ? label : s.Caption;
    // "range" is written only for boxes that RangeOfBox gives a range for, and it holds the tip
    // text made from that range.
    if (const std::optional<InputRange> range = RangeOfBox(controls, name)) j["range"] = RangeTip(*range);
    return j;
}

// One entry per control name, each holding the full state built by StateOf.
json AllStates(const ControlStore& controls) {
    json j = json::object();
    for (const std::string& name : controls.Names()) j[name] = StateOf(controls, name);
    return j;
}

// The controls whose state a change altered, as the page redraws them.
json Changed(const ControlStore& before, const ControlStore& after) {
    // Only names in the after store are visited, so a control found only in before is never
    // reported. Each changed control gets its full state, not just the fields that differ.
    json j = json::object();
    for (const std::string& name : after.Names())
        if (!(before.State(name) == after.State(name))) j[name] = StateOf(after, name);
    // The range of a box can follow another box (a key's boxes follow its switch).
    return j;
}

}  // namespace

// The layout reflects the window model's current control store. The first page always holds the
// side panels. After it come the load pages, in the order of PageControl3's items, each matched by
// the prefix of its title.
std::string Layout() {
    namespace dc = design_conditions;
    const ControlStore& c = Current().Conditions.Controls();
    // These are the desktop notebook's tab titles. Each one becomes a page title unchanged.
    const std::vector<std::string>& loads = c.Items("PageControl3");
    std::vector<json> pages;
    // The panels left and right of the desktop's load notebook.
    pages.push_back(Page("地盤・許容応力度",
        {Group("件名", {{std::string(dc::kTitle), "件名"}}),
         Group("１．裏込め土の諸量", {{"RadioGroup1", ""}, {"Edit15", ""}, {"Edit14", ""}, {"Edit21", ""}}),
         Group("２．根入れ地盤の諸量", {{"LabeledEdit4", ""}, {"LabeledEdit7", ""}, {"LabeledEdit8", ""}, {"LabeledEdit3", ""}}),
         Group("３．支持地盤の諸量", {{"LabeledEdit5", ""}, {"Edit42", ""}, {"Edit3", ""}, {"LabeledEdit6", ""},
                                     {"Edit16", ""}, {"Edit17", ""}, {"Edit18", ""}}),
         Group("５．許容応力度", {{"Edit50", ""}, {"Edit23", ""}, {"Edit24", ""}, {"Edit25", ""}}),
         Group("安定計算方法の選択", {{"RadioGroup11", ""}, {"LabeledEdit1", ""}, {"LabeledEdit2", ""}}),
         Group("土圧作用位置hc", {{"CheckBox7", ""}}),
         Group("出力図色", {{"RadioGroup4", ""}})}));
    // Pages follow the order of the items, not the order of the tests below. With items (1)…(5),
    // the (3) page still comes before (4). A title with none of the five prefixes makes no page.
    for (const std::string& title : loads) {
        if (title.starts_with("(1)")) {
            pages.push_back(Page(title,
                {Group("①躯体", {{"RadioGroup3", ""}}),
                 Group("擁壁ﾌﾞﾛｯｸ長(m)", {{"ComboBox18", ""}}),
                 Group("②単位重量", {{"ComboBox7", ""}}),
                 Group("③擁壁形状（単位 mm）", {{"PageControl2", ""}}),
                 Group("重力式", {{"Edit36", ""}, {"Edit37", ""}, {"Edit2", ""}, {"Edit38", ""}, {"Edit39", ""},
                                  {"Edit34", ""}, {"Edit30", ""}, {"Edit31", ""}}, "PageControl2", 0),
                 Group("もたれ式", {{"Edit51", ""}, {"Edit52", ""}, {"Edit60", ""}, {"Edit55", ""}, {"Edit56", ""},
                                    {"Edit58", ""}, {"Edit59", ""}}, "PageControl2", 1),
                 Group("突起", {{"RadioGroup2", ""}, {"Edit35", ""}, {"Edit40", ""}, {"Edit41", ""}})}));
        } else if (title.starts_with("(2)")) {
            pages.push_back(Page(title,
                {Group("①背面土形状", {{"TabControl1", ""}, {"ComboBox1", ""}, {"Edit28", ""}}),
                 Group("②載荷重", {{"CheckBox1", ""}, {"Edit1", ""}, {"RadioGroup8", ""}}),
                 Group("③雪荷重", {{"CheckBox4", ""}, {"Edit43", ""}, {"Edit13", ""}}),
                 Group("④土圧", {{"RadioGroup6", ""}}),
                 Group("地震設定", {{"RadioGroup5", "設計ケース"}, {"RadioGroup9", ""}})}));
        } else if (title.starts_with("(4)")) {
            pages.push_back(Page(title,
                {Group("その他の荷重", {{"CheckBox9", ""}, {"CheckBox3", ""}, {"CheckBox5", ""}, {"CheckBox6", ""}}),
                 Group("⑤天端水平荷重", {{std::string(kCrestLoadP), "P(kN/m)"}, {std::string(kCrestLoadH), "h(m)"}}),
                 Group("①受働土圧", {{"Edit54", ""}}),
                 Group("②水圧(浮力)", {{"Edit62", ""}, {"ComboBox8", ""}, {"CheckBox2", ""}}),
                 Group("③風荷重", {{"ComboBox3", ""}, {"ComboBox2", ""}}),
                 Group("④衝突荷重", {{"ComboBox9", ""}, {"ComboBox4", ""}, {"Edit63", ""}})}));
        } else if (title.starts_with("(3)")) {
            // One item per region button, in the order RegionButtons gives them, each using the
            // control's own label.
            std::vector<Item> regions;
            for (const RegionButton& b : RegionButtons()) regions.push_back({std::string(b.Control), ""});
            pages.push_back(Page(title,
                {Group("設計水平震度", {{"ComboBox5", ""}, {"ComboBox6", ""}, {"Edit61", ""}, {"PageControl1", ""}}),
                 Group("参表1-2：標準値（Kho）", {{"StringGrid1", ""}}, "PageControl1", 0),
                 Group("地盤種別判定", {{"StringGrid2", "地層区分"}, {"StringGrid3", "表1-9：地盤種別"},
                                        {"SpeedButton4", ""}, {"Edit53", ""}}, "PageControl1", 0),
                 Group("県名頭文字", std::move(regions), "PageControl1", 1),
                 Group("対象地域", {{"ListBox1", ""}, {"ListBox2", "対象地域一覧"}}, "PageControl1", 1)},
                "TabSheet7"));
        } else if (title.starts_with("(5)")) {
            // The engineer's own values: an empty box is no value (the derived one counts).
            std::vector<Item> ordinary, seismic;
            // Each user value may add an ordinary box, a seismic box, both, or neither. Its
            // caption gets the unit in brackets: a caption "γ" with unit "kN/m3" becomes
            // "γ(kN/m3)".
            for (std::size_t i = 0; i < kUserValueCount; ++i) {
                const UserValueDef& d = DefOf(static_cast<UserValue>(i));
                std::string caption(d.Caption);
                if (!d.Unit.empty()) caption += "(" + std::string(d.Unit) + ")";
                // Marked as derived, so the page shows Derived()'s value under the same name
                // beside the box.
                if (!d.Ordinary.empty()) ordinary.push_back({std::string(d.Ordinary), caption, false, true});
                if (!d.Seismic.empty()) seismic.push_back({std::string(d.Seismic), caption, false, true});
            }
            // The slip check comes first, then one box per slip-region entry, each labelled with
            // its caption and "(m)".
            std::vector<Item> slip = {{std::string(kCheckSlip), ""}};
            for (const SlipRegionBox& b : kSlipRegionBoxes) slip.push_back({std::string(b.Name), std::string(b.Caption) + "(m)"});
            pages.push_back(Page(title,
                {Group("常時（右は導出値）", std::move(ordinary)),
                 Group("地震時（右は導出値）", std::move(seismic)),
                 Group("すべり角", {{std::string(kUserOmegaStems), "指定のすべり角をたて壁の各断面にも用いる", true}}),
                 Group("円弧すべり", std::move(slip))}));
        }
    }
    // The whole layout is returned as one JSON text.
    json j;
    j["pages"] = std::move(pages);
    return j.dump();
}

// The full state of every control, used when the page first builds its form.
std::string State() { return AllStates(Current().Conditions.Controls()).dump(); }

// Applies one change to the window model and reports every control it altered. Any other "how"
// changes nothing, and the answer then has an empty "changed".
std::string Set(const std::string& name, const std::string& value, const std::string& how) {
    Window& w = Current();
    // A full copy, taken before the change so that Changed can compare every control's state
    // against it.
    const ControlStore before = w.Conditions.Controls();
    json j;
    try {
        // Checks are by exact equality first. "cell" is therefore a click, and only a "how" that
        // starts with "cell:" is a typed cell.
        if (how == "text") w.Conditions.SetText(name, value);
        else if (how == "index") w.Conditions.SetIndex(name, std::stoi(value));
        else if (how == "checked") w.Conditions.SetChecked(name, value == "1");
        else if (how == "click") w.Conditions.ClickButton(name);
        else if (how == "cell") {
            // Example: value "4,1" clicks row 4, column 1.
            const std::size_t comma = value.find(',');
            w.Conditions.ClickCell(name, std::stoi(value.substr(0, comma)), std::stoi(value.substr(comma + 1)));
        } else if (how.starts_with("cell:")) {
            // A typed cell of the soil-layer grid: "cell:ROW,COLUMN".
            const std::size_t comma = how.find(',');
            // Example: how "cell:2,3" gives substr(5, 1) = "2" and substr(7) = "3". So row 2,
            // column 3 gets the typed value.
            w.Conditions.SetCell(name, std::stoi(how.substr(5, comma - 5)), std::stoi(how.substr(comma + 1)), value);
        }
        // The design case chosen is the allowable-stress window's too, as on loading a file.
        if (name == "RadioGroup5")
            w.Stresses.SetIndex(allowable_stress::kDesignCase, w.Conditions.Controls().Index("RadioGroup5"));
    } catch (const std::exception& e) {
        // Covers failed parses from stoi as well as the model's own exceptions. After a throw, the
        // design case is not copied to the allowable-stress window.
        j["error"] = TextFromOutside(e.what());
    }
    // Runs even after an error, so anything the model did change before throwing still reaches the
    // page.
    j["changed"] = Changed(before, w.Conditions.Controls());
    return j.dump();
}

// The range message for the box, read from the current controls.
std::string BoxMessage(const std::string& name) { return CheckBoxText(Current().Conditions.Controls(), name); }

// The live verdicts of the current inputs. The rows, outline and width note are added only where
// the model provides them.
std::string Live() {
    const Window& w = Current();
    json j;
    const LiveStatus status = ComputeLiveStatus(w.Conditions, w.Stresses, w.Standard);
    j["seismic"] = status.Seismic;
    j["refused"] = status.Refused;
    j["messages"] = status.Messages;
    j["warnings"] = status.Warnings;
    j["standard"] = status.StandardName;
    const StringGridContent grid = SummaryGrid(status.Rows);
    json rows = json::array();
    // Row 0 is the grid's header. Row r > 0 is read together with status.Rows[r - 1], so the grid
    // needs exactly one row per summary row after the header.
    for (int row = 0; row < grid.RowCount; ++row) {
        json r;
        json cells = json::array();
        // Cell is addressed column first, then row.
        for (int col = 0; col < grid.ColCount; ++col) cells.push_back(grid.Cell(col, row));
        r["cells"] = std::move(cells);
        if (row > 0) {
            const SummaryRow& s = status.Rows[static_cast<std::size_t>(row - 1)];
            r["ok"] = s.Ok;
            r["judged"] = s.Judged;
            r["case"] = std::string(CaseLabel(s));
            r["governing"] = s.Governing;
            r["unit"] = std::string(s.Unit);
        }
        rows.push_back(std::move(r));
    }
    j["rows"] = std::move(rows);
    const ControlStore& c = w.Conditions.Controls();
    // Written only when OutlineOf can build an outline from the current controls.
    if (const std::optional<LiveOutline> o = OutlineOf(c)) {
        const auto points = [](const std::vector<Point2>& ps) {
            json a = json::array();
            // Each point becomes a two-element array [X, Y].
            for (const Point2& p : ps) a.push_back({p.X, p.Y});
            return a;
        };
        json outline;
        outline["body"] = points(o->Body);
        outline["backfill"] = points(o->Backfill);
        outline["frontGround"] = o->FrontGround;
        outline["frontGroundEnd"] = o->FrontGroundEnd;
        // "water" is left out when the outline has no water level.
        if (o->Water) outline["water"] = *o->Water;
        outline["height"] = o->Height;
        outline["base"] = o->Base;
        j["outline"] = std::move(outline);
    }
    // The note appears only when a width sum exists and its parts disagree.
    if (const std::optional<WidthSum> widths = GravityWidthSum(c); widths && widths->Mismatch())
        j["widthNote"] = WidthSumText(*widths);
    return j.dump();
}

// For each box of the (5) page, the value the method would use with that box empty.
std::string Derived() {
    const Window& w = Current();
    const DerivedValues values = DeriveUserValues(w.Conditions, w.Stresses);
    json j = json::object();
    for (std::size_t i = 0; i < kUserValueCount; ++i) {
        const UserValueDef& d = DefOf(static_cast<UserValue>(i));
        // c = 0 is the ordinary box and c = 1 the seismic one, the same index as the second
        // subscript of values. Names that are empty are skipped.
        for (int c = 0; c < 2; ++c) {
            const std::string_view name = c == 1 ? d.Seismic : d.Ordinary;
            if (name.empty()) continue;
            const std::optional<double>& x = values[i][static_cast<std::size_t>(c)];
            // As the desktop's page shows it: four significant digits, "－" for none.
            char text[32] = "－";
            // "%.4g" gives four significant digits: 0.246123 becomes "0.2461" and 12345.6 becomes
            // "1.235e+04". When there is no value, the text stays "－".
            if (x) std::snprintf(text, sizeof text, "%.4g", *x);
            j[std::string(name)] = text;
        }
    }
    return j.dump();
}

// With the default standard this is the desktop's own question for 計算開始 or 一括計算. Otherwise both
// buttons get the 計算開始 question.
std::string Question(bool pair) {
    const Window& w = Current();
    const ControlStore& c = w.Conditions.Controls();
    if (w.Standard.IsDefault()) return pair ? PairRunQuestion(c) : LoadCombinationQuestion(c);
    // With a standard chosen, 計算開始 and 一括計算 alike run its cases: the desktop asks
    // the question of 計算開始 with the standard's cases in the case's line.
    std::string question = LoadCombinationQuestion(c);
    // Only the first occurrence of each case line is replaced. If neither line is present, the
    // question is returned unchanged.
    for (std::string_view line : {std::string_view("3.[地震時]\r"), std::string_view("3.[常   時]\r")}) {
        const auto at = question.find(line);
        if (at != std::string::npos)
            question.replace(at, line.size(), "3.[" + w.Standard.Profile().Name + " の各荷重ケース]\r");
    }
    return question;
}

// The state of the standard row, built from the current choice.
std::string StandardState() {
    const StandardChoice& s = Current().Standard;
    json j;
    json entries = json::array();
    for (std::size_t i = 0; i < s.Entries().size(); ++i) entries.push_back(StandardEntryName(s, i));
    j["entries"] = std::move(entries);
    j["chosen"] = s.Chosen();
    j["default"] = s.IsDefault();
    j["factor"] = s.RegionalFactorText();
    j["ground"] = s.GroundClass();
    j["zone"] = s.SeismicZone();
    j["asksFactor"] = s.AsksRegionalFactor();
    j["asksGround"] = s.AsksGroundAndZone();
    // The cases the chosen standard runs, as the desktop's hint on the choice.
    std::string cases;
    // Case names are joined with "、", and optional cases carry a note. Cases A and an optional B
    // give "A、B(天端水平荷重 P を入力したとき)".
    for (const standards::LoadCase& c : s.Profile().Cases) {
        if (!cases.empty()) cases += "、";
        cases += c.Name;
        if (c.Optional) cases += "(天端水平荷重 P を入力したとき)";
    }
    // The last line of the tip is added only when a standard other than the default is chosen.
    j["tip"] = s.Profile().Name + "\n荷重ケース: " + cases + (s.IsDefault() ? "" : "\n計算開始で各荷重ケースを計算します");
    return j.dump();
}

// Applies one change to the standard row. An out-of-range index, an unparsable number or an
// unknown "what" changes nothing.
std::string SetStandard(const std::string& what, const std::string& value) {
    Window& w = Current();
    try {
        if (what == "choose") {
            const int index = std::stoi(value);
            if (index >= 0 && static_cast<std::size_t>(index) < w.Standard.Entries().size())
                w.Standard.Choose(static_cast<std::size_t>(index));
        } else if (what == "factor") {
            w.Standard.SetRegionalFactorText(value);
        } else if (what == "ground") {
            w.Standard.SetGroundClass(std::stoi(value));
        } else if (what == "zone") {
            const int index = std::stoi(value);
            // Zone 1 maps to "A", 2 to "B" and 3 to "C". For 2 that is 'A' + 1 = 'B'. Zero and any
            // other number clear the zone.
            w.Standard.SetSeismicZone(index >= 1 && index <= 3 ? std::string(1, static_cast<char>('A' + index - 1))
                                                              : std::string());
        }
    } catch (const std::exception&) {
        // A value the page did not offer changes nothing.
    }
    // Runs after every call, refused values included, so the conditions always hold the row's
    // current state.
    w.Standard.Store(w.Conditions);
    return StandardState();
}

// Reads a profile file. When reading fails, the message is returned and the current choice is
// kept.
std::string LoadStandardProfile(const std::string& path) {
    Window& w = Current();
    standards::Profile profile;
    try {
        profile = standards::LoadProfileFile(path);
    } catch (const std::exception& e) {
        return std::string("設計基準を読み込めません。\r") + TextFromOutside(e.what());
    }
    // A profile that was read is added and chosen, then stored in the conditions, as SetStandard
    // stores a choice.
    w.Standard.AddAndChoose(profile);
    w.Standard.Store(w.Conditions);
    return {};
}

// The default standard never refuses. Any other returns its refusal message, or "" when there is
// none.
std::string StandardRefusal() {
    const Window& w = Current();
    if (w.Standard.IsDefault()) return {};
    return w.Standard.Refusal(w.Conditions).value_or(std::string());
}

// Reads the file into a fresh window, so a failed read cannot touch the current one.
std::string Load(const std::string& path) {
    Window& w = Current();
    auto fresh = std::make_unique<Window>();
    std::string error;
    try {
        LoadDesignConditionsFile(path, fresh->Conditions, fresh->Stresses);
    } catch (const std::exception& e) {
        // If the fresh controls still equal a new window's controls, nothing was read and the form
        // is kept. Otherwise what was read replaces the form, and the message is returned too.
        error = TextFromOutside(e.what());
        // A file that could not be read at all changes nothing (as the desktop's 開く).
        if (fresh->Conditions.Controls() == Window().Conditions.Controls()) return error;
    }
    // Only Conditions and Stresses are taken from the fresh window. The standard is rebuilt below
    // from the conditions just read.
    w.Conditions = std::move(fresh->Conditions);
    w.Stresses = std::move(fresh->Stresses);
    // The standard the file keeps is chosen, with its inputs, as the desktop's 開く does.
    w.Standard = StandardChoice();
    w.Standard.ReadFrom(w.Conditions);
    return error;
}

// Writes only the conditions' controls, and returns the exception's message or "".
std::string Save(const std::string& path) {
    try {
        SaveDesignConditionsFile(path, Current().Conditions.Controls());
    } catch (const std::exception& e) {
        return TextFromOutside(e.what());
    }
    return {};
}

// Puts all three models back to a new window's state, in the same object that Current returns.
void Reset() {
    Window& w = Current();
    Window fresh;
    w.Conditions = std::move(fresh.Conditions);
    w.Stresses = std::move(fresh.Stresses);
    w.Standard = StandardChoice();
}

}  // namespace stelvar::web
