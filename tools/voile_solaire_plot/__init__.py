# SPDX-License-Identifier: GPL-3.0-or-later
"""voile-solaire-plot: figures, summaries and spreadsheet tables of the
flights in voile-solaire's --trace files, for a teacher and a class.

  voile-solaire-plot [-o FIGURE] [--grand] [--vols LIST] [--nom NAME]
                     [--resume] [--tableur FILE.csv] TRACE [TRACE ...]

The manual page (voile-solaire-plot(1)) is the reference: what each summary
field means exactly, the spreadsheet files' columns, the exit statuses.

Modules, each one concern: messages (language, errors, French numbers),
reading (trace files), rules (what the rows tell: the ending, the Moon, the
summary), colours, figure, animation, formats (the figure files it can
write), outputs (text and spreadsheet files, files written whole), cli.
"""
