<?xml version="1.0" encoding="UTF-8"?>
<!-- The print pages of a data module in English: the words of the pages; the templates are pub_body.xsl. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="pub_body.xsl"/>
  <xsl:variable name="wIssue" select="'Issue'"/>
  <xsl:variable name="wPage" select="'Page'"/>
  <xsl:variable name="wOf" select="'of'"/>
  <xsl:variable name="wEndOfModule" select="'End of data module'"/>
  <xsl:variable name="wApplicability" select="'Applicability'"/>
  <xsl:variable name="wApplicableTo" select="'Applicable to:'"/>
  <xsl:variable name="wUnclassified" select="'Unclassified'"/>
  <xsl:variable name="wClassification" select="'Classification'"/>
  <xsl:variable name="wWarning" select="'WARNING'"/>
  <xsl:variable name="wCaution" select="'CAUTION'"/>
  <xsl:variable name="wNote" select="'NOTE'"/>
  <xsl:variable name="wFig" select="'Fig'"/>
  <xsl:variable name="wTable" select="'Table'"/>
  <xsl:variable name="wStep" select="'Step'"/>
  <xsl:variable name="wPara" select="'Para'"/>
  <xsl:variable name="wHotspot" select="'Hotspot'"/>
  <xsl:variable name="wItem" select="'Item'"/>
  <xsl:variable name="wSheet" select="'Sheet'"/>
  <xsl:variable name="wGraphicMissing" select="'Graphic not available:'"/>
  <xsl:variable name="wNotPrintable" select="'This object cannot be printed:'"/>
  <xsl:variable name="wExternalPub" select="'External publication'"/>
  <xsl:variable name="wReferences" select="'References'"/>
  <xsl:variable name="wProcedure" select="'Procedure'"/>
  <xsl:variable name="wPrelimRqmts" select="'Preliminary requirements'"/>
  <xsl:variable name="wCloseRqmts" select="'Requirements after job completion'"/>
  <xsl:variable name="wReqConds" select="'Required conditions'"/>
  <xsl:variable name="wCondition" select="'Condition'"/>
  <xsl:variable name="wReqPersons" select="'Required persons'"/>
  <xsl:variable name="wPerson" select="'Person'"/>
  <xsl:variable name="wCategory" select="'Category'"/>
  <xsl:variable name="wQuantity" select="'Quantity'"/>
  <xsl:variable name="wTime" select="'Estimated time'"/>
  <xsl:variable name="wSupportEquip" select="'Support equipment'"/>
  <xsl:variable name="wSupplies" select="'Consumables, materials and expendables'"/>
  <xsl:variable name="wSpares" select="'Spares'"/>
  <xsl:variable name="wSafety" select="'Safety conditions'"/>
  <xsl:variable name="wNone" select="'None'"/>
  <xsl:variable name="wName" select="'Name'"/>
  <xsl:variable name="wPartNumber" select="'Part number'"/>
  <xsl:variable name="wFault" select="'Fault'"/>
  <xsl:variable name="wYes" select="'Yes'"/>
  <xsl:variable name="wNo" select="'No'"/>
  <xsl:variable name="wGoTo" select="'go to'"/>
  <xsl:variable name="wPartsList" select="'Parts list'"/>
  <xsl:variable name="wNcage" select="'NCAGE'"/>
  <xsl:variable name="wDescription" select="'Description'"/>
  <xsl:variable name="wUnits" select="'Units per assy'"/>
  <xsl:variable name="wProducer" select="'Producer'"/>
  <xsl:variable name="wContents" select="'Table of contents'"/>
  <xsl:variable name="wTitle" select="'Title'"/>
  <xsl:variable name="wCode" select="'Data module code'"/>
  <xsl:variable name="wDate" select="'Date'"/>
  <xsl:variable name="wTechInfo" select="'Required technical information'"/>
  <xsl:variable name="wProductionData" select="'Production and maintenance data'"/>
  <xsl:variable name="wTask" select="'Task'"/>
  <xsl:variable name="wTimeLimit" select="'Time limit'"/>
  <xsl:variable name="wProducts" select="'Products'"/>
  <!-- Field names of the structured records (pub_records.xsl). -->
  <xsl:variable name="wFieldNames" select="concat(
    '|taskIdent=Task|taskCode=Task code|worthinessLimit=Worthiness limit|',
    'reducedMaint=Reduced maintenance|skillType=Skill|task=Task|taskDescr=Description|',
    'rqmtSource=Source of the requirement|sourceOfRqmt=Source|approval=Approval|sourceType=Source type|',
    'sourceTypeCode=Source type|sourceCriticality=Criticality|limit=Limit|limitTypeValue=Limit type|',
    'limitCond=Condition|limitType=Limit|limitUnitType=Limit unit|threshold=Threshold|',
    'thresholdUnitOfMeasure=Unit|thresholdType=Threshold type|thresholdValue=Value|tolerance=Tolerance|',
    'toleranceType=Tolerance type|toleranceValue=Tolerance|limitRange=Range|limitRangeFrom=From|',
    'limitRangeTo=To|trigger=Trigger|inspectionType=Inspection|inspectionTypeCategory=Category|',
    'supervisorLevel=Supervisor level|supervisorLevelCode=Level|timeLimitIdent=Time limit|',
    'equipGroup=Equipment|equip=Item|name=Name|identNumber=Identification|manufacturerCode=NCAGE|',
    'partAndSerialNumber=Part and serial number|partNumber=Part number|serialNumber=Serial number|',
    'reqQuantity=Quantity|unitOfMeasure=Unit|timeLimitCategory=Category|timeLimitCategoryValue=Category|',
    'timeLimit=Time limit|remarks=Remarks|faultCode=Fault code|faultDescr=Fault|descr=Description|',
    'detectionInfo=Detection|detectionType=Detection type|detectedLruItem=Detected item|',
    'lruItem=Replaceable item|lru=Replaceable unit|isolateDetectedFault=Isolation|',
    'isolatedFault=Isolated fault|observedFault=Observed fault|correlatedFault=Correlated fault|',
    'faultEquip=Equipment|locateAndRepair=Locate and repair|locateAndRepairLruItem=Item|repair=Repair|',
    'refs=References|dmRef=Data module|externalPubRef=Publication|',
    'preliminaryRqmts=Preliminary requirements|wire=Wire|wireIdent=Wire|wireNumber=Wire number|',
    'wireCode=Wire code|wireInfo=Wire data|wireType=Wire type|wireGauge=Gauge|wireColor=Colour|',
    'length=Length|fromEquip=From|toEquip=To|harness=Harness|routing=Routing|electricalEquip=Equipment|',
    'contact=Contact|contactInfo=Contact data|temperature=Temperature|minTemperature=Minimum|',
    'maxTemperature=Maximum|taskDuration=Duration|quantity=Quantity|functionalItemRef=Functional item|',
    'functionalItemNumber=Functional item number|zoneRef=Zone|zoneNumber=Zone|')"/>
</xsl:stylesheet>
