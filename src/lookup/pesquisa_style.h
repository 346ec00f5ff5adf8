#pragma once

// How a lookup dialog is opened: only listing rows to pick one, or with its
// search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };
