/*
 * Turns a job's media data into a JSON object under the vocabulary's metadata keys. Text fields go
 * through EscapeJsonString on the way in, while numbers are stored as they are.
 */
#include "framework/job_media_info.h"

#include "framework/json_writer.h"
#include "framework/property_vocabulary.h"

JsonObject JobMediaInfo::ToJson() const {
    namespace keys = vocabulary::metadata_keys;
    // Fields are entered even when empty or zero, so a reader finds the same keys for each job.
    JsonObject o;
    o[keys::MetaDataVersion] = EscapeJsonString(metaDataVersion);
    o[keys::PrintFileName] = EscapeJsonString(printFileName);
    o[keys::LabelCatalog] = EscapeJsonString(labelCatalog);
    o[keys::NumberOfPages] = numberOfPages;
    o[keys::CurrentPage] = currentPage;
    o[keys::PageSizeX] = pageSizeX;
    o[keys::PageSizeY] = pageSizeY;
    o[keys::PrintSpeed] = printSpeed;
    o[keys::PrintDensity] = printDensity;
    o[keys::JobId] = EscapeJsonString(jobID);
    o[keys::JobName] = EscapeJsonString(jobName);
    o[keys::JobCreator] = EscapeJsonString(jobCreator);
    o[keys::JobTime] = EscapeJsonString(jobTime);
    o[keys::InternalJobId] = internalJobId;
    o[keys::InternalJobName] = EscapeJsonString(internalJobName);
    return o;
}
