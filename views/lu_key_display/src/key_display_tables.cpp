/*
 * Lays the key names of one input state out as two tables, a matrix of input pins by output pins
 * and a table of direct keys per port, and turns them into a list of drawing items. One KeyFeed
 * runs through both layouts, so the direct table goes on in the key list where the matrix stopped.
 * Layout deals in rows and cells alone. Pixels come in with DrawKeyTables, which stacks the direct
 * table above the matrix.
 */
#include "lu_key_display/key_display_tables.h"

#include <algorithm>

namespace views {
namespace {

constexpr size_t kPinsPerPort = 4;
// Texts start this far right of the cell's left edge.
constexpr int kTextIndent = 2;
constexpr int kInputLabelDrop = 18;

std::string PinLabel(const std::string& port, size_t pin) { return port + "." + std::to_string(pin); }

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Hands out the state's keys in order, up to a limit of the key counter.
class KeyFeed {
public:
    explicit KeyFeed(const std::vector<std::string>& keys) : keys_(keys) {}
    // The limit counts keys handed out since the feed was made, not those of one table. Past the
    // limit or the end of the list the counter stands still and the cell gets the no-key text.
    KeyCell Next(std::uint64_t limit)
    {
        if (counter_ >= limit || counter_ >= keys_.size())
            return {kNoKeyText, false};
        return {keys_[counter_++], true};
    }

private:
    // Only a reference: the key list has to outlive the feed.
    const std::vector<std::string>& keys_;
    std::size_t counter_ = 0;
};

std::vector<std::vector<KeyCell>> Cells(size_t rows, size_t columns)
{
    return std::vector<std::vector<KeyCell>>(rows, std::vector<KeyCell>(columns));
}

// Row 0 is left for the title, row 1 holds the output pins and column 0 the input pins: one input
// and two output ports give 6 rows of 9 columns. The two extra rows are there even without input
// ports, so cells[1] exists.
KeyTable MatrixTable(const KeyDisplayFacts& facts, KeyFeed& feed)
{
    const size_t inputs = facts.inputPorts.size();
    const size_t outputs = facts.outputPorts.size();
    KeyTable table{"MatrixKey (" + facts.stateName + ")", Cells(inputs * kPinsPerPort + 2, outputs * kPinsPerPort + 1)};
    std::vector<KeyCell>& labels = table.cells[1];
    labels[0] = {"Input", false};
    for (size_t j = 0; j < outputs; ++j)
        for (size_t pin = 0; pin < kPinsPerPort; ++pin)
            labels[j * kPinsPerPort + pin + 1] = {PinLabel(facts.outputPorts[j], pin), false};
    for (size_t i = 0; i < inputs; ++i) {
        const auto row = [&](size_t pin) -> std::vector<KeyCell>& { return table.cells[i * kPinsPerPort + pin + 2]; };
        for (size_t pin = 0; pin < kPinsPerPort; ++pin)
            row(pin)[0] = {PinLabel(facts.inputPorts[i], pin), false};
        // Keys run down the four pins of one input port before moving a column right, and through
        // all columns of that port before the next port starts.
        for (size_t column = 1; column <= outputs * kPinsPerPort; ++column)
            for (size_t pin = 0; pin < kPinsPerPort; ++pin)
                row(pin)[column] = feed.Next(facts.keyScan);
    }
    return table;
}

// Below the title row each port has a row of pin labels and a row of keys, so two ports give 5
// rows. The ports follow the order of facts.ports, inputs and outputs mixed.
KeyTable DirectTable(const KeyDisplayFacts& facts, KeyFeed& feed)
{
    const size_t rows = (facts.inputPorts.size() + facts.outputPorts.size()) * 2 + 1;
    KeyTable table{"DirectKey (" + facts.stateName + ")", Cells(rows, kPinsPerPort)};
    // The cells before the first direct one belong to the matrix's key scan.
    const std::uint64_t firstDirect = facts.keyScan == 0 ? 1 : 5 + (std::uint64_t{facts.keyScan} + 3) / 4;
    // The shared feed has already counted the matrix's keys, so the limit is the sum of both
    // counts, not keyDirect alone.
    const std::uint64_t limit = std::uint64_t{facts.keyScan} + facts.keyDirect;
    auto port = facts.ports.begin();
    std::uint64_t number = 1;
    for (size_t row = 1; row < rows; ++row) {
        std::vector<KeyCell>& cells = table.cells[row];
        if (row % 2 == 1) {
            // The search goes on after the last port shown. Once the ports run out the label row
            // stays blank, yet the key row below it still takes keys.
            port = std::find_if(port, facts.ports.end(), [&](const std::string& name) {
                return Contains(facts.outputPorts, name) || Contains(facts.inputPorts, name);
            });
            if (port == facts.ports.end())
                continue;
            for (size_t pin = 0; pin < kPinsPerPort; ++pin)
                cells[pin] = {PinLabel(*port, pin), false};
            ++port;
            continue;
        }
        // Cells are numbered from 1 across the key rows, and those before firstDirect take nothing
        // from the feed. A key scan of 8 gives 5 + 11 / 4 = 7, the third cell of the second key
        // row.
        for (KeyCell& cell : cells)
            cell = number++ < firstDirect ? KeyCell{kNoKeyText, false} : feed.Next(limit);
    }
    return table;
}

// Dotted lines: every row's top and the bottom across the table; the
// column edges, the inner ones below the open title row.
void DrawGrid(DisplayList& list, int top, int rows, int columns, int cellWidth)
{
    const int right = columns * cellWidth;
    const int bottom = top + rows * kKeyCellHeight;
    for (int row = 0; row < rows; ++row)
        list.Line(0, top + row * kKeyCellHeight, right, top + row * kKeyCellHeight, kGridPen);
    list.Line(0, bottom, right, bottom, kGridPen);
    list.Line(0, top, 0, bottom, kGridPen);
    list.Line(right, top, right, bottom, kGridPen);
    for (int column = 1; column < columns; ++column)
        list.Line(column * cellWidth, top + kKeyCellHeight, column * cellWidth, bottom, kGridPen);
}

// `matrix`: its "Input" label sits a little lower than the column labels.
void DrawTable(DisplayList& list, const KeyTable& table, int top, int cellWidth, bool matrix)
{
    list.Text(kTextIndent, top, table.title, {Colour::WindowText});
    for (int row = 1; row < table.Rows(); ++row) {
        for (int column = 0; column < table.Columns(); ++column) {
            const KeyCell& cell = table.cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (cell.text.empty())
                continue;
            const int x = column * cellWidth + kTextIndent;
            int y = top + row * kKeyCellHeight;
            if (cell.key) {
                // A key name covers what the cell held before.
                list.Fill(x, y, cellWidth - kTextIndent, kKeyCellHeight, {Colour::Window});
                list.Text(x, y, cell.text, kKeyColour);
                continue;
            }
            // The drop counts from the table's top, not from the row's: 18 instead of 16.
            if (matrix && row == 1 && column == 0)
                y = top + kInputLabelDrop;
            list.Text(x, y, cell.text, {Colour::WindowText});
        }
    }
    // The grid comes last because a key's fill starts on its row's top line and would cover part
    // of it.
    DrawGrid(list, top, table.Rows(), table.Columns(), cellWidth);
}

} // namespace

KeyDisplayTables LayOutKeyTables(const KeyDisplayFacts& facts)
{
    KeyFeed feed(facts.keys);
    KeyDisplayTables tables;
    // The matrix takes the first keys of the list.
    tables.matrix = MatrixTable(facts, feed);
    tables.direct = DirectTable(facts, feed);
    return tables;
}

KeyDisplayPicture DrawKeyTables(const KeyDisplayTables& tables, int cellWidth)
{
    KeyDisplayPicture picture;
    const int directRows = tables.direct.Rows();
    DrawTable(picture.list, tables.direct, 0, cellWidth, false);
    // The extra row is a blank gap between the tables: 5 direct rows put the matrix at 6 cell
    // heights.
    DrawTable(picture.list, tables.matrix, (directRows + 1) * kKeyCellHeight, cellWidth, true);
    // Wide enough for the direct table too when the matrix is narrower.
    picture.width = std::max(tables.matrix.Columns(), tables.direct.Columns()) * cellWidth;
    picture.height = (directRows + tables.matrix.Rows() + 1) * kKeyCellHeight;
    return picture;
}

} // namespace views
