#pragma once

#include <QString>

struct get_feed_summary_Ret;

// The one-line caption of a post summary reply: "#post author(department) : text...", or the
// translated notice of a refused (403) or deleted (404) post; empty for other failures.
QString FeedSummaryCaption(const get_feed_summary_Ret& ret);
