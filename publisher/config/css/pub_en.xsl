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
  <xsl:variable name="wFeedback" select="'Feedback on the answers'"/>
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
  <xsl:variable name="wGraphicUnreadable" select="'This graphic cannot be read:'"/>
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
  <!-- Words of the schedules, wiring lists, repositories, fault records and parts data. -->
  <xsl:variable name="wTimeLimits" select="'Time limits'"/>
  <xsl:variable name="wTasks" select="'Tasks and intervals'"/>
  <xsl:variable name="wThreshold" select="'Threshold'"/>
  <xsl:variable name="wTolerance" select="'Tolerance'"/>
  <xsl:variable name="wInterval" select="'Interval'"/>
  <xsl:variable name="wTaskKind" select="'Kind of task'"/>
  <xsl:variable name="wLimitRange" select="'within'"/>
  <xsl:variable name="wInspection" select="'Inspection'"/>
  <xsl:variable name="wMaintAllocation" select="'Maintenance allocation chart'"/>
  <xsl:variable name="wSkillLevel" select="'Skill level'"/>
  <xsl:variable name="wTools" select="'Tools'"/>
  <xsl:variable name="wToolsList" select="'Tools list'"/>
  <xsl:variable name="wRemarksList" select="'Remarks list'"/>
  <xsl:variable name="wCodeShort" select="'Code'"/>
  <xsl:variable name="wFunction" select="'Function'"/>
  <xsl:variable name="wLevel" select="'Level'"/>
  <xsl:variable name="wRemarks" select="'Remarks'"/>
  <xsl:variable name="wNumberShort" select="'No.'"/>
  <xsl:variable name="wSerialNumber" select="'Serial number'"/>
  <xsl:variable name="wWireList" select="'Wire list'"/>
  <xsl:variable name="wWire" select="'Wire'"/>
  <xsl:variable name="wFromEquip" select="'From equipment'"/>
  <xsl:variable name="wToEquip" select="'To equipment'"/>
  <xsl:variable name="wContact" select="'Contact'"/>
  <xsl:variable name="wType" select="'Type'"/>
  <xsl:variable name="wGauge" select="'Gauge'"/>
  <xsl:variable name="wColour" select="'Colour'"/>
  <xsl:variable name="wLength" select="'Length'"/>
  <xsl:variable name="wHarness" select="'Harness'"/>
  <xsl:variable name="wEquipList" select="'Equipment list'"/>
  <xsl:variable name="wEquipment" select="'Equipment'"/>
  <xsl:variable name="wLocation" select="'Location'"/>
  <xsl:variable name="wNextHigherAssy" select="'Next higher assembly'"/>
  <xsl:variable name="wMatingPlug" select="'Mates with'"/>
  <xsl:variable name="wHarnessList" select="'Harness list'"/>
  <xsl:variable name="wVariant" select="'Variant'"/>
  <xsl:variable name="wTemperature" select="'Temperature'"/>
  <xsl:variable name="wMinimum" select="'Minimum'"/>
  <xsl:variable name="wMaximum" select="'Maximum'"/>
  <xsl:variable name="wControls" select="'Controls and indicators'"/>
  <xsl:variable name="wKey" select="'Key'"/>
  <xsl:variable name="wFunctionalItems" select="'Functional items'"/>
  <xsl:variable name="wCircuitBreakers" select="'Circuit breakers'"/>
  <xsl:variable name="wZones" select="'Zones'"/>
  <xsl:variable name="wAccessPoints" select="'Access points'"/>
  <xsl:variable name="wZone" select="'Zone'"/>
  <xsl:variable name="wCorrelatedFaults" select="'Correlated faults'"/>
  <xsl:variable name="wFaultCode" select="'Fault code'"/>
  <xsl:variable name="wDetection" select="'Detection'"/>
  <xsl:variable name="wDetectedItem" select="'Detected item'"/>
  <xsl:variable name="wReplaceableUnit" select="'Replaceable unit'"/>
  <xsl:variable name="wTest" select="'Test'"/>
  <xsl:variable name="wRepair" select="'Repair'"/>
  <xsl:variable name="wEndOfIsolation" select="'end of fault isolation'"/>
  <xsl:variable name="wSmrCode" select="'SMR code'"/>
  <xsl:variable name="wUnitOfIssue" select="'Unit of issue'"/>
  <xsl:variable name="wSpecialStorage" select="'Special storage'"/>
  <xsl:variable name="wPilferageCode" select="'Pilferage code'"/>
  <xsl:variable name="wNotIllustrated" select="'Not illustrated'"/>
  <xsl:variable name="wAttachingPart" select="'Attaching part'"/>
  <xsl:variable name="wStorageShippingPart" select="'Storage or shipping part'"/>
  <xsl:variable name="wNsn" select="'NSN'"/>
  <xsl:variable name="wUsableOn" select="'Usable on'"/>
  <xsl:variable name="wResponsible" select="'Responsible partner company'"/>
  <xsl:variable name="wSleeves" select="'Sleeves'"/>
  <xsl:variable name="wEmcCode" select="'EMC code'"/>
  <xsl:variable name="wCircuit" select="'Circuit'"/>
  <xsl:variable name="wSection" select="'Section'"/>
  <xsl:variable name="wGroup" select="'Group'"/>
  <xsl:variable name="wService" select="'Service'"/>
  <xsl:variable name="wSource" select="'Source'"/>
  <xsl:variable name="wRouting" select="'Routing'"/>
  <xsl:variable name="wPartsRepository" select="'Parts'"/>
  <xsl:variable name="wToolNumber" select="'Tool number'"/>
  <xsl:variable name="wData" select="'Data'"/>
  <xsl:variable name="wAreas" select="'Functional and physical areas'"/>
  <xsl:variable name="wSystemCode" select="'System code'"/>
  <xsl:variable name="wAreasBelow" select="'Areas below'"/>
  <xsl:variable name="wIdentifier" select="'Identifier'"/>
  <xsl:variable name="wEnvironment" select="'Environment'"/>
  <xsl:variable name="wInspectionType" select="'Inspection type'"/>
  <!-- Meanings of coded values that no business rule gives: "|attribute.code=Meaning|". -->
  <xsl:variable name="wCodeMeanings" select="'|limitTypeValue.pe=Periodic|limitTypeValue.po=One time|limitTypeValue.oc=On condition|thresholdType.interval=Interval|thresholdType.threshold=Threshold|wireState.active=Active|wireState.notactiv=Not active|wireState.logconn=Logical connection|specific.1=Yes|specific.0=No|toolAltFlag.1=Yes|toolAltFlag.0=No|'"/>
  <!-- Field names of the structured records (pub_records.xsl). -->
  <xsl:variable name="wFieldNames" select="concat(
    '|materialUsage=Material usage|specific=Specific tool|toolAltFlag=Alternative tools|holeIdent=Hole|contactFunction=Function|wireInstallationDirection=Installation direction|highVibrationFlag=High vibration|hydraulicFlag=Hydraulic fluid|fuelFlag=Fuel|highTemperatureFlag=High temperature|wireState=State|',
    '|partUsageCode=Part usage|specialStorage=Special storage|supplier=Supplier|manufacturer=Manufacturer|',
    'screen=Screen|screenType=Screen type|screenLevel=Screen level|screenStyle=Screen style|twist=Twist|',
    'twistingType=Twisting type|installationIdent=Installation|mountPosition=Position|emcCode=EMC code|',
    'harnessEnvironment=Environment|materialSetIdent=Material set|materialSetIssue=Issue|toolNumber=Tool number|',
    'workAreaLocationGroup=Work area|workLocation=Work location|workArea=Work area|',
    '|taskIdent=Task|taskCode=Task code|worthinessLimit=Worthiness limit|',
    'reducedMaint=Reduced maintenance|skillType=Skill|task=Task|taskDescr=Description|',
    'rqmtSource=Source of the requirement|sourceOfRqmt=Source|approval=Approval|sourceType=Source type|',
    'sourceTypeCode=Source type|sourceCriticality=Criticality|limit=Limit|limitTypeValue=Limit type|',
    'limitCond=Condition|limitType=Limit|limitUnitType=Limit unit|threshold=Threshold|',
    'thresholdUnitOfMeasure=Unit|thresholdType=Threshold type|thresholdValue=Value|tolerance=Tolerance|',
    'toleranceType=Tolerance type|toleranceValue=Tolerance|limitRange=Range|limitRangeFrom=From|',
    'limitRangeTo=To|trigger=Trigger|inspectionType=Inspection|inspectionTypeCategory=Category|',
    'supervisorLevel=Supervisor level|supervisorLevelCode=Supervisor level|timeLimitIdent=Time limit|',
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
    'functionalItemNumber=Functional item number|zoneRef=Zone|zoneNumber=Zone|',
    'lcAbilities=Abilities|lcAccessibility=Accessibility|lcActualPerformanceStatement=Actual performance|lcAge=Age|',
    'lcAttitude=Attitude|lcAttitudeTowardContent=Attitude toward the content|lcBrowsers=Browsers|lcCapacity=Capacity|',
    'lcClassroom=Classroom|lcCurrentEntryBehaviors=Current entry behaviors|lcData=Data|',
    'lcDesiredPerformanceStatement=Desired performance|lcDownloadTime=Download time|lcEducationLevel=Education level|',
    'lcEntryBehavior=Entry behavior|lcFileSizeLimitations=File size limitations|lcGapStatement=Gap|lcGoalStatement=Goal|',
    'lcGraphicStandards=Graphic standards|lcHumanResourceDevelopment=Human resource development|',
    'lcImmediatePerformanceCompetence=Immediate performance competence|lcIncentives=Incentives|lcInstruction=Instruction|',
    'lcJobCode=Job code|lcJobDesign=Job design|lcJobTitle=Job title|lcJobTransfer=Job transfer|lcJtaItem=Job task analysis item|',
    'lcKnowledge=Knowledge|lcLearningPreferences=Learning preferences|lcLearningStrategy=Learning strategy|',
    'lcLms=Learning management system|lcLocalCultureConsiderations=Local culture|lcManagerialSupport=Managerial support|',
    'lcMasteryScoreCriteria=Mastery score criteria|lcMinimumPassThreshold=Minimum pass threshold|',
    'lcMissionStatement=Mission|lcMotives=Motives|lcNextSteps=Next steps|',
    'lcNonLmsItEnvironment=IT environment outside the learning management system|lcObjectiveStatement=Objective|',
    'lcOjt=On-the-job training|lcOrganizationalCommunication=Organizational communication|',
    'lcOrganizationalDesign=Organizational design|lcOrganizationalImpact=Organizational impact|',
    'lcPaperBasedMaterials=Paper-based materials|lcPerformanceRubric=Performance rubric|',
    'lcPerformanceSupport=Performance support|lcPersonalDevelopment=Personal development|',
    'lcPhysicalAspectsOfSite=Physical aspects of the site|lcPlayers=Players|lcProfessionalBackground=Professional background|',
    'lcRequiredEquipment=Required equipment|lcRequiredFacilities=Required facilities|lcRequiredFinances=Required finances|',
    'lcRequiredPersonnel=Required personnel|lcResolution=Resolution|lcResources=Resources|lcScoringMethod=Scoring method|',
    'lcSection=Section|lcSecurity=Security|lcSkills=Skills|lcSocialAspectsOfSite=Social aspects of the site|',
    'lcSpecialFactors=Special factors|lcTime=Time|lcTrainingType=Training type|lcValues=Values|lcViewers=Viewers|',
    'lcVisionStatement=Vision|')"/>
</xsl:stylesheet>
