#pragma once
// How long a sync waits for its server. A server that falls silent ends a
// request after `silenceMs`; one that trickles its answer byte by byte
// never falls silent, so each request also has a whole limit, and so has
// the sync. Tests shorten them.

struct DavLimits {
    int silenceMs = 20000;   // no byte for this long ends a request
    int requestMs = 300000;  // no request takes longer
    int wholeMs = 900000;    // nor all the requests of one sync together
};
