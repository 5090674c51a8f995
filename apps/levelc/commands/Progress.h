#pragma once

#include <string>

namespace levelc {

/// A progress bar for a long job, on stderr: redrawn in place on a terminal, otherwise one plain line at
/// each tenth of the way.
class Progress {
public:
    Progress(std::string label, int total);
    /// Shows `done` of the total (only when the shown figure changes).
    void Update(int done);
    /// Ends the bar's line.
    void Finish();

private:
    std::string m_label;
    int m_total = 0;
    int m_shown = -1;
    bool m_terminal = false;
    bool m_open = false;
};

} // namespace levelc
