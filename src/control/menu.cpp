#include "control/menu.h"

#include <filesystem>
#include <system_error>

#include "control/controller.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/last_part.h"
#include "control/metric_tool.h"
#include "control/session.h"
#include "core/text.h"
#include "core/units.h"
#include "storage/part_file.h"

namespace hx::control {

using namespace hx::model;  // the screen models these operations act on

namespace {

// Before a wire type or Exit: the texts Design Options set aside come back,
// and a last part that used the inside diameter says so, once.
void note_step(DesignDocument& doc, ScreenModels& screens, Platform& platform) {
    restore_set_aside_texts(doc, screens.entryw);
    if (screens.menu.wire_note_done) return;
    if (!doc.design.conical && screens.menu.inside_dia_note == 1) {
        platform.show_message(" Note: Inside Dia. Option Button Set ON!!");
        screens.entryw.Op_id = true;
        screens.menu.inside_dia_note = 0;
    }
    screens.menu.wire_note_done = true;
}

}  // namespace

void start_up(DesignDocument& doc, ScreenModels& screens, Platform& platform) {
    read_last_part_at_start(doc, platform);
    screens.menu.inside_dia_note = doc.design.id_text != "-1" ? 1 : 0;
    screens.entryw.visible = false;
    screens.entryw.Inches.choose(doc.design.units == core::units_metric
                                     ? model::UnitChoice::metric
                                     : model::UnitChoice::english);
    storage::rebuild_decimal_zeros(doc.settings);
    screens.menu.splash_visible = true;
    screens.menu_visible = false;
}

void splash_tick(Session& s, bool deadline_passed) {
    storage::reset_colors(s.settings);
    if (!deadline_passed || !s.menu.splash_visible) return;
    s.set_action(ActionCode::nothing);
    s.menu.splash_visible = false;
    s.menu_visible = true;
    s.design.conical = false;
}

void choose_picture(Session& s, MenuPicture picture) {
    struct Choice {
        ActionCode code;
        core::ScreenCode screen_code;
        core::SpringType spring_type;
    };
    const bool conical = picture == MenuPicture::conical;
    s.design.conical = conical;
    note_step(s, s, s.platform);
    using core::ScreenCode;
    using core::SpringType;
    const Choice choice =
        picture == MenuPicture::extension
            ? Choice{ActionCode::extension_screen, ScreenCode::extension, SpringType::extension}
        : picture == MenuPicture::torsion
            ? Choice{ActionCode::torsion_screen, ScreenCode::torsion, SpringType::torsion}
            : Choice{ActionCode::compression_screen,
                     conical ? ScreenCode::conical : ScreenCode::compression,
                     SpringType::compression};
    s.set_action(choice.code);
    s.design.screen_code = choice.screen_code;
    s.design.spring_type = choice.spring_type;
    s.design.find_mode = false;
    write_last_part(s, s.platform);
    s.menu_visible = false;
    control::run_controller(s);
}

void choose_flat_picture(Session& s, FlatPicture picture) {
    core::Design& d = s.design;
    d.conical = false;
    // A last part that used the inside diameter chooses it on the wire
    // screen, without a message, once.
    if (!s.menu.flat_note_done) {
        if (s.menu.inside_dia_note == 1) {
            s.entryw.Op_id = true;
            s.menu.inside_dia_note = 0;
        }
        s.menu.flat_note_done = true;
    }
    const bool beam = picture == FlatPicture::beam;
    s.set_action(beam ? ActionCode::beam_screen : ActionCode::cantilever_screen);
    d.screen_code = beam ? core::ScreenCode::beam : core::ScreenCode::cantilever;
    d.find_mode = false;
    write_last_part(s, s.platform);
    s.menu_visible = false;
    control::run_controller(s);
}

void menu_design_options(Session& s) {
    model::WireScreen& e = s.entryw;
    core::Design& d = s.design;
    d.conical = false;
    if (!e.find_saved) {
        e.find_saved = true;
        e.saved_free_length_text = e.fl_.text;
        e.saved_load1_text = e.f1_.text;
        if (!s.lists_filled) {
            // Before the entry screen is first set up its fields are empty;
            // what would come back from them is the record's free length and
            // load, as that screen shows them.
            core::apply_units(s.units, d.units, d.spring_type);
            const double length_out =
                d.spring_type == core::SpringType::torsion ? 1 : s.units.len_out;
            e.saved_free_length_text = core::field_text(d.free_length * length_out);
            e.saved_load1_text = core::field_text(d.load_1 * s.units.load_out);
        }
    }
    if (s.action_code < ActionCode::compression_screen) {
        s.set_action(ActionCode::compression_screen);
        d.screen_code = core::ScreenCode::compression;
        d.find_mode = true;
        s.drawing_without_loads = true;
    }
    e.fl_.text.clear();
    e.f1_.text.clear();
    d.free_length = 0;
    d.load_1 = 0;
    write_last_part(s, s.platform);
    s.menu_visible = false;
    control::run_controller(s);
}

void menu_metric_conversion(Session& s) {
    s.set_action(ActionCode::nothing);
    s.design.spring_type = core::SpringType::conversion_tool;
    s.met.visible = true;
    s.menu_visible = false;
    control::run_controller(s);
}

void open_menu_document(const std::filesystem::path& workdir, Platform& platform,
                        std::string_view name) {
    const std::filesystem::path document = workdir / std::string(name);
    const std::string quoted = std::string("\"").append(name).append("\"");
    const std::string folder = workdir.empty()
                                   ? std::string("the current folder")
                                   : std::string("the folder ").append(workdir.string());
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(document, unreadable)) {
        platform.show_message(std::string("The document ") + quoted + " is not in " + folder + ".");
        return;
    }
    if (!platform.open_document(document.string())) {
        platform.show_message(std::string("The document ") + quoted + " in " + folder +
                              " could not be opened: the desktop has no program for it.");
    }
}

void show_about(MenuState& menu) {
    menu.about_visible = true;
}

void leave_about(Session& s) {
    s.menu.about_visible = false;
    s.set_action(ActionCode::nothing);
    s.menu_visible = true;
    control::run_controller(s);
}

void menu_exit(Session& s) {
    s.design.conical = false;
    note_step(s, s, s.platform);
    s.menu_visible = false;
    s.set_action(ActionCode::end_program);
    control::run_controller(s);
}

void close_window(Session& s, Window window) {
    if (s.program_ended) return;
    switch (window) {
        case Window::menu:
            break;
        case Window::entryw:
            leave_screen(s);
            break;
        case Window::entryf:
            leave_flat_screen(s, s, s.platform);
            break;
        case Window::metric_tool:
            leave_metric_tool(s);
            break;
        case Window::about_box:
            leave_about(s);
            break;
    }
    menu_exit(s);
}

}  // namespace hx::control
