// Which design the gear view shows: one gear, or one of the three kinds of pair.
#pragma once

enum class ViewMode { None = 0, Pair = 1, Single = 2, Rack = 3, Internal = 4 };
