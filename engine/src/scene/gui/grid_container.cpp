/*
 * Lays children out in a grid filled row by row, with child i in column i % columns and row i /
 * columns. The minimum size is the sum of the widest child per column and the tallest per row,
 * plus separations. On a sort notification, _resort gathers the same minimums and the expand flags
 * into one GridAxis per direction, line_lengths turns each axis into pixel lengths, and the
 * children are fitted into the resulting cells. Both paths rely on columns being at least 1, which
 * set_columns enforces.
 */
#include <godot_cpp/classes/grid_container.hpp>

#include "scene/gui/container_children.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace godot {

namespace {

// One axis of the grid: each line's minimum (a column's width or a row's height) and which lines expand.
struct GridAxis {
    // A line without an entry counts as having a minimum of 0, see minimum_of.
    std::map<int, int> minimum;
    // In the order they were found, as the engine keeps them.
    std::vector<int> expanded;

    // Called once per child: the line keeps its largest minimum, and one expanding child is enough
    // to make the whole line expand. The check keeps a line from being listed twice, which would
    // give it two shares.
    void add(int p_line, int p_minimum, bool p_expands) {
        minimum[p_line] = std::max(minimum[p_line], p_minimum);
        if (p_expands && !expands(p_line)) {
            expanded.push_back(p_line);
        }
    }
    bool expands(int p_line) const { return std::find(expanded.begin(), expanded.end(), p_line) != expanded.end(); }
    int minimum_of(int p_line) const {
        const auto found = minimum.find(p_line);
        return found != minimum.end() ? found->second : 0;
    }

    // The space the expanded lines share, out of p_length over p_lines lines p_separation apart; lines whose
    // minimum the share does not reach stop expanding, the largest first.
    double share_out(double p_length, int p_lines, int p_separation) {
        // Separations lie between lines, so n lines have n - 1 of them. The max keeps zero lines
        // from adding space.
        double remaining = p_length - double(p_separation * std::max(p_lines - 1, 0));
        for (const auto &[line, line_minimum] : minimum) {
            if (!expands(line)) {
                remaining -= line_minimum;
            }
        }
        // With 100 pixels for expanded minimums of 60 and 30, the share of 50 is below 60, so that
        // line is dropped and keeps its 60. The other then has 40 to itself, which covers its 30.
        // Each pass removes a line or stops, so the loop ends; when space is too short for all,
        // none stays expanded.
        while (!expanded.empty()) {
            auto largest = expanded.begin();
            bool fits = true;
            for (auto line = expanded.begin(); line != expanded.end(); ++line) {
                // The strict comparison keeps the line found first when two minimums are equal, so
                // the order of expanded decides ties.
                if (minimum_of(*line) > minimum_of(*largest)) {
                    largest = line;
                }
                if (remaining / double(expanded.size()) < minimum_of(*line)) {
                    fits = false;
                }
            }
            if (fits) {
                break;
            }
            remaining -= minimum_of(*largest);
            expanded.erase(largest);
        }
        return remaining;
    }
};

// How long each line of an axis is once the expanded lines have shared the space: a whole-pixel share each,
// and the pixels left over one each to the first expanded lines.
std::vector<int> line_lengths(GridAxis &p_axis, double p_length, int p_lines, int p_separation) {
    // This must come first because share_out also removes lines from expanded, and the count and
    // the expands checks below depend on what is left.
    const double remaining = p_axis.share_out(p_length, p_lines, p_separation);
    const int count = int(p_axis.expanded.size());
    const int share = count > 0 ? int(remaining / count) : 0;
    // For 100 pixels over 3 lines the share is 33 and 1 pixel is left, giving 34, 33 and 33.
    int left_over = count > 0 ? int(remaining - count * share) : 0;
    std::vector<int> lengths(size_t(std::max(p_lines, 0)));
    for (int line = 0; line < p_lines; line++) {
        if (!p_axis.expands(line)) {
            lengths[size_t(line)] = p_axis.minimum_of(line);
            continue;
        }
        lengths[size_t(line)] = share + (left_over > 0 ? 1 : 0);
        left_over = std::max(left_over - 1, 0);
    }
    return lengths;
}

} // namespace

GridContainer::GridContainer() = default;

GridContainer::~GridContainer() = default;

void GridContainer::_notification(int p_what) {
    if (p_what == NOTIFICATION_SORT_CHILDREN) {
        _resort();
    }
}

Vector2 GridContainer::_get_minimum_size() const {
    const std::vector<Control *> children = engine::sortable_children(*this);
    std::map<int, int> widths;
    std::map<int, int> heights;
    for (size_t i = 0; i < children.size(); i++) {
        const Vector2 minimum = children[i]->get_combined_minimum_size();
        // A new map entry starts at 0, and only lines that hold a child get one, so the map sizes
        // below are the numbers of used columns and rows.
        int &width = widths[int(i) % columns];
        int &height = heights[int(i) / columns];
        width = std::max(width, int(minimum.x));
        height = std::max(height, int(minimum.y));
    }
    Vector2 size;
    for (const auto &[column, width] : widths) {
        size.x += real_t(width);
    }
    for (const auto &[row, height] : heights) {
        size.y += real_t(height);
    }
    // Without children the line counts are 0, and the formula would subtract a separation.
    if (!children.empty()) {
        size.x += real_t(get_theme_constant("h_separation") * (int(widths.size()) - 1));
        size.y += real_t(get_theme_constant("v_separation") * (int(heights.size()) - 1));
    }
    return size;
}

void GridContainer::_resort() {
    const std::vector<Control *> children = engine::sortable_children(*this);
    if (children.empty()) {
        return;
    }
    const int count = int(children.size());
    GridAxis columns_axis;
    GridAxis rows_axis;
    for (int i = 0; i < count; i++) {
        const Vector2 minimum = children[size_t(i)]->get_combined_minimum_size();
        columns_axis.add(i % columns, int(minimum.x), children[size_t(i)]->get_h_size_flags() & SIZE_EXPAND);
        rows_axis.add(i / columns, int(minimum.y), children[size_t(i)]->get_v_size_flags() & SIZE_EXPAND);
    }
    // Columns no child reaches count as expanded, as in the engine.
    for (int column = count; column < columns; column++) {
        columns_axis.expanded.push_back(column);
    }
    // Only used columns get a length, though unreached ones still take part in the sharing. With 3
    // columns, 2 children, width 304, separation 4, column 0 expanding and column 1 at 100 wide,
    // 200 pixels are split between columns 0 and 2; column 0 gets 100 and the rest stays empty.
    const int used_columns = std::min(count, columns);
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const int used_rows = (count + columns - 1) / columns;
    const int h_separation = get_theme_constant("h_separation");
    const int v_separation = get_theme_constant("v_separation");
    const std::vector<int> widths = line_lengths(columns_axis, get_size().x, used_columns, h_separation);
    const std::vector<int> heights = line_lengths(rows_axis, get_size().y, used_rows, v_separation);
    int y = 0;
    for (int row = 0; row < used_rows; row++) {
        int x = 0;
        // The second condition ends a short last row; with 7 children in 3 columns, row 2 stops
        // after one cell.
        for (int column = 0; column < used_columns && row * columns + column < count; column++) {
            const Rect2 cell = Rect2(real_t(x), real_t(y), real_t(widths[size_t(column)]), real_t(heights[size_t(row)]));
            fit_child_in_rect(children[size_t(row * columns + column)], cell);
            x += widths[size_t(column)] + h_separation;
        }
        y += heights[size_t(row)] + v_separation;
    }
}

void GridContainer::set_columns(int32_t p_columns) {
    // Columns is a divisor in the layout and the minimum size, so zero must never be stored.
    ERR_FAIL_COND(p_columns < 1);
    columns = p_columns;
    // The children have to move to new cells even where the total minimum size happens to stay the
    // same.
    queue_sort();
    update_minimum_size();
}

int32_t GridContainer::get_columns() const {
    return columns;
}

void GridContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_columns", "columns"), &GridContainer::set_columns);
    ClassDB::bind_method(D_METHOD("get_columns"), &GridContainer::get_columns);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "columns", PROPERTY_HINT_RANGE, "1,1024,1"), "set_columns", "get_columns");
}

} // namespace godot
