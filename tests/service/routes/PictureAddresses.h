#pragma once

class LoopbackService;

// The demo data names pictures without the port the stand-in listens on (a member's picture by path,
// a file's thumbnail by the file server's address). Once it listens, this writes them as the client
// fetches them: the picture as a full address of the file server, the thumbnail host with the port.
void PublishPictureAddresses(LoopbackService& service);
