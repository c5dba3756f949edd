// The expression shapes and the macro lines they become.
#include "commands/pattern_table.h"

#include "platform/no_case.h"

#include <algorithm>
#include <string>

namespace lubrik {

// The position of a row is its identity: FindPattern answers the index plus one, so a row put in
// or taken out anywhere but at the end changes the number answered for the shapes behind it. Rows
// are found by whole-text equality, so their order does not decide between a short shape and a
// longer one that starts alike, such as M=M and M=M&I.
std::span<const PatternRow> PatternTable()
{
    static const PatternRow rows[] = {
        {"V++", "\tIncVol\n", {0, 0, 0}},
        {"V--", "\tDecVol\n", {0, 0, 0}},
        {"V=M", "\tVol_M %s\n", {2, 0, 0}},
        {"V=I", "\tVol_D %s\n", {2, 0, 0}},
        {"R?I:N", "\tRAND?Data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"R?#I:N", "\tRAND?Data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"R?M:N", "\tRAND?Mi_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M=R", "\tMi_Randn\t%s,%s\n", {1, 2, 0}},
        {"M=M", "\tMi_Mj\t%s,%s\n", {1, 2, 0}},
        {"!M", "\t_INV_Mi\t%s\n", {1, 0, 0}},
        {"!M(B)", "\t_INV_Mi@n\t%s,Bit%s\n", {1, 2, 0}},
        {"M(B)=0", "\tMi@n_0\t%s,Bit%s\n", {1, 2, 0}},
        {"M(B)=1", "\tMi@n_1\t%s,Bit%s\n", {1, 2, 0}},
        {"M?I:N", "\tMi?data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M?#I:N", "\tMi?data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M?M:N", "\tMi?Mj_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M(B)?0:N", "\tMi@n_0_Label\t%s,Bit%s,@@_%s\n", {1, 2, 4}},
        {"M(B)?1:N", "\tMi@n_1_Label\t%s,Bit%s,@@_%s\n", {1, 2, 4}},
        {"M=I", "\tMi_data\t%s,%s\n", {1, 2, 0}},
        {"M=#I", "\tMi_data\t%s,%s\n", {1, 2, 0}},
        {"M=M&I", "\tMi_Mj_AND_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M&#I", "\tMi_Mj_AND_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M|I", "\tMi_Mj_OR_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M|#I", "\tMi_Mj_OR_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M^I", "\tMi_Mj_XOR_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M^#I", "\tMi_Mj_XOR_data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M-I", "\tMi_Mj-data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M-#I", "\tMi_Mj-data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M+I", "\tMi_Mj+data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M+#I", "\tMi_Mj+data\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M&M", "\tMi_Mj_AND_Mk\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M|M", "\tMi_Mj_OR_Mk\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M^M", "\tMi_Mj_XOR_Mk\t%s,%s,%s\n", {1, 2, 3}},
        {"M=P", "\tMi_Pn\t%s,%s\n", {1, 2, 0}},
        {"P=M", "\tPn_Mi\t%s,%s\n", {1, 2, 0}},
        {"M=M+M", "\tMi_Mj+Mk\t%s,%s,%s\n", {1, 2, 3}},
        {"M=M-M", "\tMi_Mj-Mk\t%s,%s,%s\n", {1, 2, 3}},
        {"M>M?:N", "\tMi_G_Mj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M>=M?:N", "\tMi_GE_Mj_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<M?:N", "\tMi_S_Mj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<=M?:N", "\tMi_SE_Mj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<=M?:N", "\tMi_SE_Mj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M!=M?:N", "\tMi_NE_Mj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<I?:N", "\tMi_S_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<=I?:N", "\tMi_SE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<#I?:N", "\tMi_S_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M<=#I?:N", "\tMi_SE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M>I?:N", "\tMi_G_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M>=I?:N", "\tMi_GE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M>#I?:N", "\tMi_G_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M>=#I?:N", "\tMi_GE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M!=I?:N", "\tMi_NE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"M!=#I?:N", "\tMi_NE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X=X", "\tXi_Xj\t%s,%s\n", {1, 2, 0}},
        {"X=I", "\tXi_data\t%s,%s\n", {1, 2, 0}},
        {"X=#I", "\tXi_data\t%s,%s\n", {1, 2, 0}},
        {"X(B)=0", "\tXi@n_0\t%s,Bit%s\n", {1, 2, 0}},
        {"X(B)=1", "\tXi@n_1\t%s,Bit%s\n", {1, 2, 0}},
        {"X.H=I", "\tXi.H_data\t%s,%s\n", {1, 3, 0}},
        {"X.H=#I", "\tXi.H_data\t%s,%s\n", {1, 3, 0}},
        {"X.L=I", "\tXi.L_data\t%s,%s\n", {1, 3, 0}},
        {"X.L=#I", "\tXi.L_data\t%s,%s\n", {1, 3, 0}},
        {"X=X+I", "\tXi_Xj+data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X+#I", "\tXi_Xj+data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X-I", "\tXi_Xj-data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X-#I", "\tXi_Xj-data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X+X", "\tXi_Xj+Xk\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X-X", "\tXi_Xj-Xk\t%s,%s,%s\n", {1, 2, 3}},
        {"X(B)?0:N", "\tXi@n_0_Label\t%s,Bit%s,@@_%s\n", {1, 2, 4}},
        {"X(B)?1:N", "\tXi@n_1_Label\t%s,Bit%s,@@_%s\n", {1, 2, 4}},
        {"X>X?:N", "\tXi_G_Xj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X>=X?:N", "\tXi_GE_Xj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<X?:N", "\tXi_S_Xj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<=X?:N", "\tXi_SE_Xj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X>I?:N", "\tXi_G_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X>#I?:N", "\tXi_G_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<I?:N", "\tXi_S_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<#I?:N", "\tXi_S_data_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<=I?:N", "\tXi_SE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X<=#I?:N", "\tXi_SE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X!=X?:N", "\tXi_NE_Xj_Label\t\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X!=I?:N", "\tXi_NE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X!=#I?:N", "\tXi_NE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X=X&X", "\tXi_Xj_AND_Xk\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X&I", "\tXi_Xj_AND_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X&#I", "\tXi_Xj_AND_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X|X", "\tXi_Xj_OR_Xk\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X|I", "\tXi_Xj_OR_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X|#I", "\tXi_Xj_OR_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X^X", "\tXi_Xj_XOR_Xk\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X^I", "\tXi_Xj_XOR_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"X=X^#I", "\tXi_Xj_XOR_Data\t%s,%s,%s\n", {1, 2, 3}},
        {"!X", "\t_INV_Xi\t%s\n", {1, 0, 0}},
        {"!X(B)", "\t_INV_Xi@n\t%s,Bit%s\n", {1, 2, 0}},
        {"X?I:N", "\tXi?data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X?#I:N", "\tXi?data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X?X:N", "\tXi?Xj_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X>=I?:N", "\tXi_GE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"X>=#I?:N", "\tXi_GE_data_Label\t%s,%s,@@_%s\n", {1, 2, 3}},
        {"P+P=X", "\tPm+Pn_Xi\t%s,%s,%s\n", {1, 2, 3}},
        {"P+P=I", "\tPm+Pn_data\t%s,%s,%s\n", {1, 2, 3}},
        {"P+P=#I", "\tPm+Pn_data\t%s,%s,%s\n", {1, 2, 3}},
        {"PY?:N", "\tPlay?_Label\t@@_%s\n", {2, 0, 0}},
    };
    // The span only points at the rows, so they have to be static: an ordinary local array would
    // be gone before the caller read it. The shapes and formats are string literals, which also
    // last for the whole run, so a caller has nothing to free.
    return rows;
}

// Compares the shape with one row after another and stops at the first match. M=M is the ninth
// row, so both "M=M" and "m=m" answer 9; a caller that wants the row itself has to take 1 off
// before it indexes PatternTable. Where a shape stands in two rows, the earlier one is answered.
// An empty shape equals no row and gives 0.
int FindPattern(std::string_view shape)
{
    // The table's shapes are upper-case ASCII: folded to upper case, a shape
    // equals a row exactly where it equals it without regard to case.
    std::string folded;
    // A shape without lower-case letters is compared as it came, with no string built for it. Only
    // a to z count here, which is enough for the ASCII shapes of the table.
    if (std::any_of(shape.begin(), shape.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        folded = platform::ToUpperAscii(shape);
        // From here the view points into folded, which is therefore declared outside this block:
        // inside it, the text would be destroyed before the loop below compares it.
        shape = folded;
    }
    std::span<const PatternRow> rows = PatternTable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].shape == shape)
            return static_cast<int>(i) + 1;
    // 0 can stand for no match because the numbers of the rows start at 1.
    return 0;
}

} // namespace lubrik
