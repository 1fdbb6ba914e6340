{
 "format": "label",
 "version": 1,
 "label": {
  "name": "Color",
  "width": 4000,
  "length": 2000,
  "portrait": true,
  "unlimitedLength": false,
  "standardSize": true,
  "dieCut": true,
  "pageWidth": 4000,
  "pageLength": 2000,
  "border": {
   "style": 100,
   "colour": 0,
   "width": 0,
   "print": 1,
   "cut": 0,
   "reserved": [
    0,
    0,
    0
   ]
  },
  "labelColour": 16777215,
  "ribbonColour": 0,
  "offsetX": 0,
  "offsetY": 0,
  "rows": 1,
  "columns": 1,
  "ductlabelInfo": ""
 },
 "objects": [
  {
   "id": 1,
   "type": 117,
   "rect": [
    200,
    300,
    3800,
    1700
   ],
   "rotation": 0,
   "colour": 0,
   "print": true,
   "cut": false,
   "selectOption": 0,
   "autoSize": true,
   "undefined": false,
   "prompt": "",
   "dataSource": {
    "kind": 0,
    "serial": {
     "start": "1",
     "labels": 1,
     "changeBy": 1,
     "endType": 0,
     "before": "",
     "after": ""
    },
    "dateTimeFormat": "",
    "dateTimeOption": 0
   },
   "text": {
    "runs": [
     {
      "text": "COLOR CODED",
      "face": "Arial",
      "pointSize": 24,
      "bold": true,
      "italic": false,
      "underline": false
     }
    ],
    "alignment": 1,
    "reversed": false,
    "frame": [
     0,
     0,
     0,
     0,
     0,
     0
    ],
    "maximize": false
   }
  }
 ]
}
