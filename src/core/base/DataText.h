#pragma once

/// Marks a Japanese text that is data, not something a window says: a file header, a CSV
/// heading, a printed form's text, a name stored in the claim. It stays the same in every
/// language, and the check for texts outside the translation catalogue lets it pass.
#define DATA_TEXT(text) text
